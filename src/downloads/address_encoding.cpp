#include "downloads/address_encoding.h"

namespace quorvane {

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool standsInPath(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-': case '.': case '_': case '~':                          // unreserved
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=':                // sub-delims
    case ':': case '@': case '/':
        return true;
    default:
        return false;
    }
}

} // namespace

QUrl encodedAddress(const QString &address)
{
    const QByteArray text = address.toUtf8();
    const qsizetype schemeEnd = text.indexOf("://");
    if (schemeEnd <= 0)
        return {};
    qsizetype pathStart = text.indexOf('/', schemeEnd + 3);
    if (pathStart < 0)
        pathStart = text.size();

    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray encoded = text.left(pathStart);
    encoded.reserve(text.size() + 16);
    for (qsizetype i = pathStart; i < text.size(); ++i) {
        const char c = text.at(i);
        if (standsInPath(c)) {
            encoded.append(c);
        } else if (c == '%' && i + 2 < text.size() && isHex(text.at(i + 1)) && isHex(text.at(i + 2))) {
            encoded.append(text.mid(i, 3));
            i += 2;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded.append('%');
            encoded.append(hexDigits[byte >> 4]);
            encoded.append(hexDigits[byte & 0xF]);
        }
    }
    QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (url.host().isEmpty())
        return {};
    return url;
}

} // namespace quorvane
