#include "papers/catalogue.h"
#include "papers/subjects.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;
using namespace quorvane;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CatalogueToolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolReproducesThePackagedCatalogues();
    void subjectTables_data();
    void subjectTables();
    void catalogueHoldsEveryTableRowInOrder_data();
    void catalogueHoldsEveryTableRowInOrder();
};

void CatalogueToolTest::toolReproducesThePackagedCatalogues()
{
    QTemporaryDir out;
    QProcess tool;
    tool.start(u"/usr/bin/python3"_s,
               {QStringLiteral(QUORVANE_SOURCE_DIR "/tools/catalogue/make_catalogues.py"), u"--out"_s, out.path()});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    for (const QString &name : {u"igcse.json"_s, u"alevel.json"_s}) {
        const QByteArray generated = readAll(out.filePath(name));
        QVERIFY(!generated.isEmpty());
        // Byte for byte: the files in the tree and the ones compiled in.
        QVERIFY2(generated == readAll(QStringLiteral(QUORVANE_SOURCE_DIR "/assets/") + name), qPrintable(name));
        QVERIFY2(generated == readAll(u":/assets/"_s + name), qPrintable(name));
    }
}

void CatalogueToolTest::subjectTables_data()
{
    QTest::addColumn<int>("curriculum");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("icon");

    QTest::newRow("first IGCSE") << 0 << 0 << u"Afrikaans - Second Language"_s << u"0548"_s << 60081;
    QTest::newRow("Marine Science") << 0 << 68 << u"Marine Science"_s << u"0697"_s << 60563;
    QTest::newRow("Marine Science, Maldives") << 0 << 69 << u"Marine Science (Maldives only)"_s << u"0697"_s << 60563;
    QTest::newRow("last IGCSE") << 0 << 99 << u"World Literature"_s << u"0408"_s << 59541;
    QTest::newRow("first A Level") << 1 << 0 << u"Accounting"_s << u"9706"_s << 60176;
    QTest::newRow("Islamic Studies") << 1 << 49 << u"Islamic Studies"_s << u"9013 & 8053"_s << 60454;
    QTest::newRow("Travel and Tourism") << 1 << 75 << u"Travel and Tourism"_s << u"9395"_s << 60245;
    QTest::newRow("last A Level") << 1 << 78 << u"Urdu - Pakistan only (A Level only)"_s << u"9686"_s << 60081;
}

void CatalogueToolTest::subjectTables()
{
    QFETCH(int, curriculum);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(int, icon);
    QCOMPARE(igcseSubjects().size(), 100);
    QCOMPARE(aLevelSubjects().size(), 79);
    const SubjectRow &subject = subjectsFor(curriculum).at(row);
    QCOMPARE(subject.name, name);
    QCOMPARE(subject.code, code);
    QCOMPARE(subject.icon, icon);
    QCOMPARE(subject.key(), name + u" ("_s + code + u')');
    QCOMPARE(&subjectsFor(7), &aLevelSubjects());
}

void CatalogueToolTest::catalogueHoldsEveryTableRowInOrder_data()
{
    QTest::addColumn<int>("curriculum");
    QTest::newRow("IGCSE") << 0;
    QTest::newRow("A Level") << 1;
}

// The keys are the picker's keys in the picker's order; each subject opens
// with a year that lists files (getPapers reads the first value), and every
// file name follows the board's scheme for its folder's year.
void CatalogueToolTest::catalogueHoldsEveryTableRowInOrder()
{
    QFETCH(int, curriculum);
    const QString asset = curriculum == 0 ? igcseCatalogueAsset() : aLevelCatalogueAsset();
    const Catalogue tree = decodeCatalogue(asset);
    const JsonNode &catalogue = tree->root();
    const QList<SubjectRow> &rows = subjectsFor(curriculum);
    QCOMPARE(qsizetype(catalogue.members().size()), rows.size());

    static const QRegularExpression scheme(u"^(\\d{4})_([mswy])(\\d\\d)_([a-z]{2})(_\\d{1,2})?\\.(pdf|zip)$"_s);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const JsonNode::Member &subject = catalogue.members()[size_t(i)];
        QCOMPARE(subject.key.toString(), rows.at(i).key());
        QVERIFY(subject.value.isObject());
        const auto &years = subject.value.members();
        QVERIFY2(!years.empty() && years.front().value.isArray() && !years.front().value.elements().empty(),
                 qPrintable(subject.key.toString()));
        const QStringList codes = rows.at(i).code.split(u" & "_s);
        int previous = 0;
        for (const JsonNode::Member &member : years) {
            const QString year = member.key.toString();
            QVERIFY2(year.size() == 4 && year.toInt() > previous, qPrintable(subject.key.toString() + u' ' + year));
            previous = year.toInt();
            QVERIFY(previous >= 2010 && previous <= 2022);
            for (const JsonNode &file : member.value.elements()) {
                const QRegularExpressionMatch m = scheme.match(file.string().toString());
                QVERIFY2(m.hasMatch(), qPrintable(file.string().toString()));
                QVERIFY2(codes.contains(m.captured(1)), qPrintable(file.string().toString()));
                QCOMPARE(m.captured(3), year.mid(2));
            }
        }
    }
}

QTEST_GUILESS_MAIN(CatalogueToolTest)
#include "tst_catalogue_tool.moc"
