#pragma once

#include <QtCore/QLoggingCategory>

// Every logging category of the application, so that one list shows what
// QT_LOGGING_RULES can switch ("quorvane.transfer.debug=true").
namespace quorvane {

Q_DECLARE_LOGGING_CATEGORY(lcTransferOptions)
Q_DECLARE_LOGGING_CATEGORY(lcDownloadsPage)
Q_DECLARE_LOGGING_CATEGORY(lcTransfer)
Q_DECLARE_LOGGING_CATEGORY(lcRoundedImage)
Q_DECLARE_LOGGING_CATEGORY(lcShadows)
Q_DECLARE_LOGGING_CATEGORY(lcFonts)
Q_DECLARE_LOGGING_CATEGORY(lcLocalizations)
Q_DECLARE_LOGGING_CATEGORY(lcToolkitTranslations)
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
Q_DECLARE_LOGGING_CATEGORY(lcBatch)
Q_DECLARE_LOGGING_CATEGORY(lcCollection)
Q_DECLARE_LOGGING_CATEGORY(lcBrowse)

} // namespace quorvane
