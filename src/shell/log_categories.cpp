#include "shell/log_categories.h"

namespace quorvane {

Q_LOGGING_CATEGORY(lcTransferOptions, "quorvane.downloads")
Q_LOGGING_CATEGORY(lcDownloadsPage, "quorvane.downloads.page")
Q_LOGGING_CATEGORY(lcTransfer, "quorvane.transfer")
Q_LOGGING_CATEGORY(lcRoundedImage, "quorvane.image")
Q_LOGGING_CATEGORY(lcShadows, "quorvane.shadows")
Q_LOGGING_CATEGORY(lcFonts, "quorvane.fonts")
Q_LOGGING_CATEGORY(lcLocalizations, "quorvane.localizations")
Q_LOGGING_CATEGORY(lcToolkitTranslations, "quorvane.localizations.toolkit")
Q_LOGGING_CATEGORY(lcLauncher, "quorvane.launcher")
Q_LOGGING_CATEGORY(lcBatch, "quorvane.batch")
Q_LOGGING_CATEGORY(lcCollection, "quorvane.collection")
Q_LOGGING_CATEGORY(lcBrowse, "quorvane.browse")

} // namespace quorvane
