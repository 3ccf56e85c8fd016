#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <vector>

namespace quorvane {

// A decoded JSON value that keeps the members of an object in document order.
// QJsonObject sorts its keys, but the catalogues' order is what the browser
// lists and what decides a subject's first year. A key given twice keeps its
// first place and takes the later value.
class JsonNode
{
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    struct Member;

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isString() const { return m_kind == Kind::String; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    bool toBool() const { return m_bool; }
    double toDouble() const { return m_number; }
    const QString &string() const { return m_string; }
    const std::vector<JsonNode> &elements() const { return m_elements; }
    const std::vector<Member> &members() const { return m_members; }

    // Null when the object has no such key (or this is no object).
    const JsonNode *find(const QString &key) const;

    // Decodes UTF-8 JSON text. On failure returns a null node and sets *error.
    static JsonNode parse(QByteArrayView utf8, QString *error);

private:
    friend class JsonParser;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    std::vector<JsonNode> m_elements;
    std::vector<Member> m_members;
    // Only built for larger objects; small ones are searched in order.
    QHash<QString, qsizetype> m_index;
};

struct JsonNode::Member
{
    QString key;
    JsonNode value;
};

} // namespace quorvane
