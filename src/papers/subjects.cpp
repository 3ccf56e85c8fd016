#include "papers/subjects.h"

#include <QtCore/QFile>
#include <QtCore/QVariantMap>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

struct Tables
{
    QList<SubjectRow> igcse;
    QList<SubjectRow> aLevel;
};

Tables readTables()
{
    Tables tables;
    QFile file(u":/assets/subjects.tsv"_s);
    // The file is compiled in; without it the build is broken, not the user's data.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The subject tables are missing from the resources");
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fields = line.split(u'\t');
        if (fields.size() != 4)
            qFatal("Malformed line in the subject tables");
        SubjectRow row{fields[1].toString(), fields[2].toString(), fields[3].toInt()};
        if (fields[0] == u"igcse")
            tables.igcse.append(std::move(row));
        else if (fields[0] == u"alevel")
            tables.aLevel.append(std::move(row));
        else
            qFatal("Unknown curriculum in the subject tables");
    }
    return tables;
}

const Tables &tables()
{
    static const Tables t = readTables();
    return t;
}

QVariantList toVariant(const QList<SubjectRow> &rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const SubjectRow &row : rows) {
        list.append(QVariantMap{
            {u"name"_s, row.name},
            {u"code"_s, row.code},
            {u"icon"_s, row.icon},
            {u"key"_s, row.key()},
        });
    }
    return list;
}

} // namespace

const QList<SubjectRow> &igcseSubjects()
{
    return tables().igcse;
}

const QList<SubjectRow> &aLevelSubjects()
{
    return tables().aLevel;
}

const QList<SubjectRow> &subjectsFor(int curriculum)
{
    return curriculum == 0 ? igcseSubjects() : aLevelSubjects();
}

QVariantList SubjectTables::igcse() const
{
    return toVariant(igcseSubjects());
}

QVariantList SubjectTables::aLevel() const
{
    return toVariant(aLevelSubjects());
}

QVariantList SubjectTables::rowsFor(int curriculum) const
{
    return toVariant(subjectsFor(curriculum));
}

} // namespace quorvane
