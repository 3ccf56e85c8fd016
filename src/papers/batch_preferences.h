#pragma once

#include "papers/collection_item.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// The batch form. The three option sets are insertion-ordered: a toggle
// removes a present index or appends it; a CollectionItem copies that order.
// Nothing is stored; every start begins with these values.
class BatchPreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString subject READ subject NOTIFY subjectChanged)
    Q_PROPERTY(int curriculum READ curriculum NOTIFY curriculumChanged)
    Q_PROPERTY(bool seasonsExpanded READ seasonsExpanded NOTIFY seasonsExpandedChanged)
    Q_PROPERTY(QList<int> seasons READ seasons NOTIFY seasonsChanged)
    Q_PROPERTY(bool numbersExpanded READ numbersExpanded NOTIFY numbersExpandedChanged)
    Q_PROPERTY(QList<int> numbers READ numbers NOTIFY numbersChanged)
    Q_PROPERTY(bool typesExpanded READ typesExpanded NOTIFY typesExpandedChanged)
    Q_PROPERTY(QList<int> types READ types NOTIFY typesChanged)
    Q_PROPERTY(int startYear READ startYear NOTIFY yearsChanged)
    Q_PROPERTY(int endYear READ endYear NOTIFY yearsChanged)

public:
    // No default argument: QML would otherwise construct its own instance
    // instead of asking create() for the registry's.
    explicit BatchPreferences(QObject *parent);
    static BatchPreferences *create(QQmlEngine *, QJSEngine *);

    QString subject() const { return m_subject; }
    int curriculum() const { return m_curriculum; }
    bool seasonsExpanded() const { return m_seasonsExpanded; }
    QList<int> seasons() const { return m_seasons; }
    bool numbersExpanded() const { return m_numbersExpanded; }
    QList<int> numbers() const { return m_numbers; }
    bool typesExpanded() const { return m_typesExpanded; }
    QList<int> types() const { return m_types; }
    int startYear() const { return m_startYear; }
    int endYear() const { return m_endYear; }

    // A different curriculum clears the subject; the same one only notifies.
    Q_INVOKABLE void setCurriculum(int value);
    // Taken as given: the slider passes its rounded thumbs.
    Q_INVOKABLE void setYears(int startYear, int endYear);
    Q_INVOKABLE void setSubject(const QString &key);

    Q_INVOKABLE void toggleSeason(int index);
    Q_INVOKABLE void setSeasons(const QList<int> &indexes);
    Q_INVOKABLE void toggleSeasonsExpanded();
    Q_INVOKABLE void toggleNumber(int index);
    Q_INVOKABLE void setNumbers(const QList<int> &indexes);
    Q_INVOKABLE void toggleNumbersExpanded();
    Q_INVOKABLE void toggleType(int index);
    Q_INVOKABLE void setTypes(const QList<int> &indexes);
    Q_INVOKABLE void toggleTypesExpanded();

    // The form frozen into a new item named after the present local time.
    Q_INVOKABLE quorvane::CollectionItemPtr snapshot() const;

Q_SIGNALS:
    void subjectChanged();
    void curriculumChanged();
    void seasonsExpandedChanged();
    void seasonsChanged();
    void numbersExpandedChanged();
    void numbersChanged();
    void typesExpandedChanged();
    void typesChanged();
    void yearsChanged();

private:
    QString m_subject;
    int m_curriculum = 0;
    bool m_seasonsExpanded = false;
    QList<int> m_seasons;
    bool m_numbersExpanded = false;
    QList<int> m_numbers;
    bool m_typesExpanded = false;
    QList<int> m_types;
    int m_startYear = 2018;
    int m_endYear = 2021;
};

} // namespace quorvane
