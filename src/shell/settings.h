#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QSettings;
class QQmlEngine;
class QJSEngine;

namespace quorvane {

// The three persisted settings other than the language. Each operation
// notifies first and writes the preference after.
class Settings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int appearance READ appearance NOTIFY appearanceChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(int simultaneous READ simultaneous NOTIFY simultaneousChanged)

public:
    Settings(int appearance, const QString &path, int simultaneous, QSettings *store, QObject *parent = nullptr);

    static Settings *create(QQmlEngine *, QJSEngine *);

    int appearance() const { return m_appearance; }
    QString path() const { return m_path; }
    int simultaneous() const { return m_simultaneous; }

    Q_INVOKABLE void changeAppearance(int value);
    // nullopt: the folder dialog was cancelled.
    void setPath(const std::optional<QString> &folder);
    // From QML: a folder URL or text; null/undefined means cancelled.
    Q_INVOKABLE void setPath(const QVariant &folder);
    Q_INVOKABLE void increaseSimultaneous();
    Q_INVOKABLE void decreaseSimultaneous();

Q_SIGNALS:
    void appearanceChanged();
    void pathChanged();
    void simultaneousChanged();

private:
    void write(const char *key, const QVariant &value);

    int m_appearance = 0;
    QString m_path;
    int m_simultaneous = 3;
    QSettings *m_store = nullptr;
};

} // namespace quorvane
