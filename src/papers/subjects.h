#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// One row of a subject table. Names and codes are never translated.
struct SubjectRow
{
    QString name;
    QString code;
    int icon = 0;

    // "Accounting (9706)": the catalogue key, the archive folder, the value
    // BatchPreferences.subject holds.
    QString key() const { return subjectKey(name, code); }
    static QString subjectKey(const QString &name, const QString &code)
    {
        return name + QStringLiteral(" (") + code + QLatin1Char(')');
    }
};

// The two constant tables, in the order the picker lists them, read from the
// packaged assets/subjects.tsv (the same file the catalogue tool reads).
const QList<SubjectRow> &igcseSubjects();
const QList<SubjectRow> &aLevelSubjects();
// igcseSubjects for curriculum 0, aLevelSubjects for any other value.
const QList<SubjectRow> &subjectsFor(int curriculum);

// The tables for QML: lists of {name, code, icon, key}.
class SubjectTables : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList igcse READ igcse CONSTANT)
    Q_PROPERTY(QVariantList aLevel READ aLevel CONSTANT)

public:
    using QObject::QObject;

    QVariantList igcse() const;
    QVariantList aLevel() const;
    Q_INVOKABLE QVariantList rowsFor(int curriculum) const;
};

} // namespace quorvane
