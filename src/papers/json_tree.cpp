#include "papers/json_tree.h"

#include <charconv>
#include <cstdlib>
#include <string>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {
// Deep enough for any catalogue, shallow enough that hostile input cannot
// exhaust the stack of a worker thread.
constexpr int MaxDepth = 256;
// Objects with more members than this get a hash index.
constexpr qsizetype IndexThreshold = 12;
}

const JsonNode *JsonNode::find(const QString &key) const
{
    if (m_kind != Kind::Object)
        return nullptr;
    if (!m_index.isEmpty()) {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_members[*it].value;
    }
    for (const Member &m : m_members) {
        if (m.key == key)
            return &m.value;
    }
    return nullptr;
}

class JsonParser
{
public:
    explicit JsonParser(QByteArrayView text)
        : m_begin(text.data())
        , m_pos(text.data())
        , m_end(text.data() + text.size())
    {
    }

    bool parseDocument(JsonNode &out)
    {
        skipSpace();
        if (!parseValue(out, 0))
            return false;
        skipSpace();
        if (m_pos != m_end)
            return fail(u"unexpected text after the value"_s);
        return true;
    }

    QString error() const { return m_error; }

private:
    bool fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = u"at byte %1: %2"_s.arg(m_pos - m_begin).arg(what);
        return false;
    }

    void skipSpace()
    {
        while (m_pos != m_end && (*m_pos == ' ' || *m_pos == '\n' || *m_pos == '\r' || *m_pos == '\t'))
            ++m_pos;
    }

    bool literal(const char *word)
    {
        for (const char *w = word; *w; ++w, ++m_pos) {
            if (m_pos == m_end || *m_pos != *w)
                return fail(u"invalid literal"_s);
        }
        return true;
    }

    bool parseValue(JsonNode &out, int depth)
    {
        if (m_pos == m_end)
            return fail(u"unexpected end of text"_s);
        switch (*m_pos) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"':
            out.m_kind = JsonNode::Kind::String;
            return parseString(out.m_string);
        case 't':
            out.m_kind = JsonNode::Kind::Bool;
            out.m_bool = true;
            return literal("true");
        case 'f':
            out.m_kind = JsonNode::Kind::Bool;
            return literal("false");
        case 'n':
            out.m_kind = JsonNode::Kind::Null;
            return literal("null");
        default:
            return parseNumber(out);
        }
    }

    bool parseObject(JsonNode &out, int depth)
    {
        if (depth > MaxDepth)
            return fail(u"nested too deeply"_s);
        out.m_kind = JsonNode::Kind::Object;
        ++m_pos;
        skipSpace();
        if (m_pos != m_end && *m_pos == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            if (m_pos == m_end || *m_pos != '"')
                return fail(u"expected a key"_s);
            QString key;
            if (!parseString(key))
                return false;
            skipSpace();
            if (m_pos == m_end || *m_pos != ':')
                return fail(u"expected ':'"_s);
            ++m_pos;
            skipSpace();
            JsonNode value;
            if (!parseValue(value, depth))
                return false;
            insert(out, std::move(key), std::move(value));
            skipSpace();
            if (m_pos == m_end)
                return fail(u"unexpected end of text"_s);
            if (*m_pos == ',') {
                ++m_pos;
                continue;
            }
            if (*m_pos == '}') {
                ++m_pos;
                return true;
            }
            return fail(u"expected ',' or '}'"_s);
        }
    }

    static void insert(JsonNode &object, QString &&key, JsonNode &&value)
    {
        auto &members = object.m_members;
        auto &index = object.m_index;
        if (index.isEmpty()) {
            for (auto &m : members) {
                if (m.key == key) {
                    m.value = std::move(value);
                    return;
                }
            }
            members.push_back({std::move(key), std::move(value)});
            if (qsizetype(members.size()) > IndexThreshold) {
                index.reserve(qsizetype(members.size()) * 2);
                for (qsizetype i = 0; i < qsizetype(members.size()); ++i)
                    index.insert(members[i].key, i);
            }
            return;
        }
        const auto it = index.constFind(key);
        if (it != index.cend()) {
            members[*it].value = std::move(value);
            return;
        }
        index.insert(key, qsizetype(members.size()));
        members.push_back({std::move(key), std::move(value)});
    }

    bool parseArray(JsonNode &out, int depth)
    {
        if (depth > MaxDepth)
            return fail(u"nested too deeply"_s);
        out.m_kind = JsonNode::Kind::Array;
        ++m_pos;
        skipSpace();
        if (m_pos != m_end && *m_pos == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            out.m_elements.emplace_back();
            if (!parseValue(out.m_elements.back(), depth))
                return false;
            skipSpace();
            if (m_pos == m_end)
                return fail(u"unexpected end of text"_s);
            if (*m_pos == ',') {
                ++m_pos;
                continue;
            }
            if (*m_pos == ']') {
                ++m_pos;
                return true;
            }
            return fail(u"expected ',' or ']'"_s);
        }
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool parseString(QString &out)
    {
        ++m_pos; // opening quote
        const char *run = m_pos;
        for (;;) {
            if (m_pos == m_end)
                return fail(u"unterminated text"_s);
            const unsigned char c = static_cast<unsigned char>(*m_pos);
            if (c == '"') {
                out += QString::fromUtf8(run, m_pos - run);
                ++m_pos;
                return true;
            }
            if (c < 0x20)
                return fail(u"control character in text"_s);
            if (c != '\\') {
                ++m_pos;
                continue;
            }
            out += QString::fromUtf8(run, m_pos - run);
            ++m_pos;
            if (m_pos == m_end)
                return fail(u"unterminated text"_s);
            switch (*m_pos) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (m_end - m_pos < 5)
                    return fail(u"short \\u escape"_s);
                int unit = 0;
                for (int i = 1; i <= 4; ++i) {
                    const int h = hexValue(m_pos[i]);
                    if (h < 0)
                        return fail(u"bad \\u escape"_s);
                    unit = unit * 16 + h;
                }
                out += QChar(char16_t(unit));
                m_pos += 4;
                break;
            }
            default:
                return fail(u"bad escape"_s);
            }
            ++m_pos;
            run = m_pos;
        }
    }

    bool parseNumber(JsonNode &out)
    {
        const char *start = m_pos;
        auto digits = [this] {
            const char *from = m_pos;
            while (m_pos != m_end && *m_pos >= '0' && *m_pos <= '9')
                ++m_pos;
            return m_pos - from;
        };
        if (m_pos != m_end && *m_pos == '-')
            ++m_pos;
        if (m_pos == m_end || !(*m_pos >= '0' && *m_pos <= '9'))
            return fail(u"unexpected character"_s);
        if (*m_pos == '0')
            ++m_pos;
        else
            digits();
        if (m_pos != m_end && *m_pos == '.') {
            ++m_pos;
            if (digits() == 0)
                return fail(u"bad number"_s);
        }
        if (m_pos != m_end && (*m_pos == 'e' || *m_pos == 'E')) {
            ++m_pos;
            if (m_pos != m_end && (*m_pos == '+' || *m_pos == '-'))
                ++m_pos;
            if (digits() == 0)
                return fail(u"bad number"_s);
        }
        out.m_kind = JsonNode::Kind::Number;
        const auto [end, ec] = std::from_chars(start, m_pos, out.m_number);
        if (ec == std::errc::result_out_of_range)
            out.m_number = std::strtod(std::string(start, m_pos).c_str(), nullptr); // inf or 0
        else if (ec != std::errc() || end != m_pos)
            return fail(u"bad number"_s);
        return true;
    }

    const char *m_begin;
    const char *m_pos;
    const char *m_end;
    QString m_error;
};

JsonNode JsonNode::parse(QByteArrayView utf8, QString *error)
{
    if (!utf8.isValidUtf8()) {
        if (error)
            *error = u"the text is not valid UTF-8"_s;
        return {};
    }
    JsonParser parser(utf8);
    JsonNode root;
    if (!parser.parseDocument(root)) {
        if (error)
            *error = parser.error();
        return {};
    }
    if (error)
        error->clear();
    return root;
}

} // namespace quorvane
