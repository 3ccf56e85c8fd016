#pragma once

#include "papers/catalogue.h"
#include "papers/collection_item.h"
#include "papers/paper_path.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace quorvane {

// Option index -> code searched for in file names. Season 3 (other seasons)
// and type 7 (others) have no code: they stand for names carrying none.
const QMap<int, QString> &seasonCodes();
const QMap<int, QString> &paperTypeCodes();

// The three tests on a file name. Each passes on a selected code, fails on
// another known code, and otherwise passes only for the catch-all option
// (always, for paper numbers).
bool matchesSeason(const QList<int> &seasons, QStringView name, int year);
bool matchesType(const QList<int> &types, QStringView name);
bool matchesNumber(const QList<int> &numbers, QStringView name);

// "IGCSE" for curriculum 0, "A Level" for any other (the batch form's folder).
QString curriculumFolder(int curriculum);
QString catalogueAssetFor(int curriculum);

// The walk of getPapers over a decoded catalogue: every file of the item's
// subject from startYear to endYear that passes the three tests, in year
// order and, within a year, in the catalogue's order. Throws CatalogueError
// naming the asset and the key where the catalogue does not fit the format.
PaperPathList collectPapers(const JsonNode &catalogue, const QString &assetName, const CollectionItem &item);

// Expands a batch form into paper paths. The item is read at the call and
// never changed. The result is ready at once when the catalogue has been
// decoded before; otherwise it completes on the application's thread once the
// worker has decoded it (so do not block that thread waiting for it).
// Fails with CatalogueError.
QFuture<PaperPathList> getPapers(const CollectionItem &item);

} // namespace quorvane
