#include "downloads/paper_shape.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvane::PaperShape {

namespace {

constexpr QByteArrayView pdfEnd("%%EOF");
constexpr QByteArrayView zipEnd("PK\x05\x06");

bool hasSuffix(const QString &fileName, QStringView suffix)
{
    return fileName.endsWith(suffix, Qt::CaseInsensitive);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// PDF's white space, which ends a name such as "/L".
bool isPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isPdfDelimiter(char c)
{
    return isPdfSpace(c) || QByteArrayView("()<>[]{}/%").contains(c);
}

// What follows the PDF white space, NULs and comments that bytes start with.
QByteArrayView pastSpaceAndComments(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (isPdfSpace(bytes[i])) {
            ++i;
        } else if (bytes[i] == '%') {
            while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
                ++i;
        } else {
            break;
        }
    }
    return bytes.sliced(i);
}

// Whether bytes start with word as a whole token, or are a start of it that
// the body's end cut short.
bool startsWithWord(QByteArrayView bytes, QByteArrayView word)
{
    if (bytes.size() < word.size())
        return word.startsWith(bytes);
    return bytes.startsWith(word) && (bytes.size() == word.size() || isPdfDelimiter(bytes[word.size()]));
}

// Whether bytes start with an object header ("12 0 obj"), or with a start of
// one that the body's end cut short ("12", "12 ", "12 0", "12 0 o").
bool startsWithObjectHeader(QByteArrayView bytes)
{
    qsizetype i = 0;
    for (int number = 0; number < 2; ++number) {
        const qsizetype digits = i;
        while (i < bytes.size() && isDigit(bytes[i]))
            ++i;
        if (i == digits)
            return false;
        if (i == bytes.size())
            return true;
        if (!isPdfSpace(bytes[i]))
            return false;
        while (i < bytes.size() && isPdfSpace(bytes[i]))
            ++i;
        if (i == bytes.size())
            return true;
    }
    return startsWithWord(bytes.sliced(i), "obj");
}

// Whether bytes, which follow a revision's end mark and its white space,
// are the start of more of the file's structure: an update's objects, its
// cross-reference section, its trailer.
bool beginsStructure(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return false;
    if (startsWithObjectHeader(bytes))
        return true;
    static constexpr QByteArrayView words[] = {"endobj", "stream", "endstream", "xref", "trailer", "startxref"};
    for (QByteArrayView word : words) {
        if (startsWithWord(bytes, word))
            return true;
    }
    return false;
}

} // namespace

Start start(const QString &fileName, QByteArrayView head, bool whole)
{
    // A captive portal's login page, an archive's "not found" page sent with
    // 200, or an empty body must never replace a paper.
    constexpr qsizetype pdfWindow = 1024;
    if (hasSuffix(fileName, u".pdf")) {
        if (head.first(std::min(head.size(), pdfWindow)).contains("%PDF-"))
            return Start::Plausible;
        return whole || head.size() >= pdfWindow ? Start::Implausible : Start::Undecided;
    }
    if (hasSuffix(fileName, u".zip")) {
        if (head.size() >= 2)
            return head.startsWith("PK") ? Start::Plausible : Start::Implausible;
        return whole ? Start::Implausible : Start::Undecided;
    }
    if (!head.isEmpty())
        return Start::Plausible;
    return whole ? Start::Implausible : Start::Undecided;
}

qsizetype endWindow(const QString &fileName)
{
    if (hasSuffix(fileName, u".pdf"))
        return 1024;
    if (hasSuffix(fileName, u".zip"))
        return 22 + 65'535;
    return 0;
}

qint64 linearizedLength(QByteArrayView head)
{
    const QByteArrayView window = head.first(std::min<qsizetype>(head.size(), linearizedWindow));
    const qsizetype key = window.indexOf("/Linearized");
    const qsizetype open = key < 0 ? -1 : window.first(key).lastIndexOf("<<");
    if (open < 0)
        return -1;
    const qsizetype close = window.indexOf(">>", key);
    const QByteArrayView dictionary = window.sliced(open, (close < 0 ? window.size() : close + 2) - open);
    for (qsizetype at = dictionary.indexOf("/L"); at >= 0; at = dictionary.indexOf("/L", at + 2)) {
        // A name ends at white space: "/L" is the key, "/Linearized" is not.
        qsizetype i = at + 2;
        if (i >= dictionary.size() || !isPdfSpace(dictionary[i]))
            continue;
        while (i < dictionary.size() && isPdfSpace(dictionary[i]))
            ++i;
        const qsizetype digits = i;
        while (i < dictionary.size() && isDigit(dictionary[i]))
            ++i;
        // A number that runs into the window's end may go on past it.
        if (i == digits || i - digits > 15 || i == dictionary.size() || !isPdfDelimiter(dictionary[i]))
            return -1;
        const qint64 length = dictionary.sliced(digits, i - digits).toLongLong();
        return length > 0 ? length : -1;
    }
    return -1;
}

QString missingEnd(const QString &fileName, qint64 size, QByteArrayView head, QByteArrayView tail)
{
    const QByteArrayView window = tail.last(std::min(tail.size(), endWindow(fileName)));
    if (hasSuffix(fileName, u".zip"))
        return window.contains(zipEnd) ? QString() : u"short of its end"_s;
    if (!hasSuffix(fileName, u".pdf"))
        return {};
    // A linearized paper has a "%%EOF" after its first page too, but says
    // how long it is.
    const qint64 declared = linearizedLength(head);
    if (size < declared)
        return u"short of the %1 bytes it declares"_s.arg(declared);
    const qsizetype mark = window.lastIndexOf(pdfEnd);
    if (mark < 0)
        return u"short of its end"_s;
    // Every revision ends with a mark: one that an update follows shows only
    // that revision's end, and a close cut inside the update leaves the
    // update's start behind it.
    if (beginsStructure(pastSpaceAndComments(window.sliced(mark + pdfEnd.size()))))
        return u"short of the end of an update"_s;
    return {};
}

} // namespace quorvane::PaperShape
