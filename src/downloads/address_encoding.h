#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace quorvane {

// The request address of an archive address text, percent-encoded as RFC 3986
// wants a path: bytes that may not stand in a path (spaces, '#', '?', '[',
// non-ASCII, a '%' that starts no escape) become "%XX" of their UTF-8 bytes,
// while escapes already present ("%20"), "(", ")", "&" and the other
// sub-delimiters stand as they are. The address has no query or fragment:
// archive file names may hold '#' or '?'. An invalid URL when the text has
// no scheme and host.
QUrl encodedAddress(const QString &address);

} // namespace quorvane
