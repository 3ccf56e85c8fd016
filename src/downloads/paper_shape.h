#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace quorvane {

// What a whole paper of a given file name looks like: how its body starts,
// and how one that a close ended shows that all of it came. A body is saved
// only when its end is proven: by its announced length, by the chunked
// terminator, or, with neither, by what is here.
namespace PaperShape {

enum class Start { Plausible, Implausible, Undecided };
// Whether a body starting with head can be the file fileName names: not
// empty; "%PDF-" within the first 1024 bytes of a .pdf; "PK" first in a
// .zip. whole says head is the entire body.
Start start(const QString &fileName, QByteArrayView head, bool whole);

// How many of its last bytes show that a body of that name is whole: a
// .pdf's "%%EOF" lies within its last 1024 bytes; a .zip's
// end-of-central-directory record (22 bytes and a comment of up to 65,535)
// within its last 65,557. Other kinds have no mark: 0, taken as they end.
qsizetype endWindow(const QString &fileName);

// A linearized PDF's linearization dictionary, within its first
// linearizedWindow bytes, declares the whole file's length (/L): that
// length, or -1 when head shows none.
inline constexpr qsizetype linearizedWindow = 1024;
qint64 linearizedLength(QByteArrayView head);

// Why a body of that name that a close ended is not whole, or an empty text
// when it shows its end. A .pdf is whole when it is at least as long as a
// linearized one declares and its last "%%EOF" lies within endWindow() and is
// followed by nothing, white space, comments or bytes that are not PDF; PDF
// structure there, or the cut start of it, is an update the close cut. size
// is its length, head its first linearizedWindow bytes (or all of a shorter
// one), tail its last endWindow() bytes (likewise).
QString missingEnd(const QString &fileName, qint64 size, QByteArrayView head, QByteArrayView tail);

} // namespace PaperShape

} // namespace quorvane
