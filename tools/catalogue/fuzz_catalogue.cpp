// libFuzzer target over the catalogue reader, the getPapers walk and the three
// name tests. The first six bytes choose a form; the rest is catalogue text.
// Built and run by fuzz.sh (not part of the suite).

#include "papers/json_tree.h"
#include "papers/paper_filter.h"

#include <cstdint>
#include <cstdlib>

using namespace quorvane;

namespace {

QList<int> bitsToIndexes(uint8_t bits, int count)
{
    QList<int> indexes;
    for (int i = 0; i < count; ++i) {
        if (bits & (1 << i))
            indexes.append(i);
    }
    if (bits & 0x80)
        indexes.append(-1 - (bits & 3)); // indexes without a code are taken too
    return indexes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    CollectionItem item;
    item.curriculum = data[0] & 1;
    item.startYear = 2005 + data[1] % 25;
    item.endYear = 2005 + data[2] % 25;
    item.seasons = bitsToIndexes(data[3], 4);
    item.numbers = bitsToIndexes(data[4], 6);
    item.types = bitsToIndexes(data[5], 8);
    const QByteArray text(reinterpret_cast<const char *>(data + 6), qsizetype(size - 6));

    const QString name = QString::fromUtf8(text);
    matchesSeason(item.seasons, name, item.startYear);
    matchesType(item.types, name);
    matchesNumber(item.numbers, name);

    QString error;
    const auto tree = JsonTree::parse(text, &error);
    if (!tree || !tree->root().isObject())
        return 0;
    const JsonNode &root = tree->root();
    for (const JsonNode::Member &subject : root.members()) {
        item.subject = subject.key.toString();
        try {
            const PaperPathList papers = collectPapers(root, QStringLiteral("fuzz.json"), item);
            for (const PaperPath &p : papers) {
                // Every path the walk yields passes the three tests for its year.
                const QString &file = p.fileName();
                const int year = p.texts().at(2).toInt();
                if (p.texts().size() != 4 || year < item.startYear || year > item.endYear
                    || !matchesNumber(item.numbers, file) || !matchesType(item.types, file)
                    || !matchesSeason(item.seasons, file, year))
                    std::abort();
            }
        } catch (const CatalogueError &e) {
            if (!e.message().startsWith(QStringLiteral("fuzz.json: ")))
                std::abort();
        }
    }
    return 0;
}
