#include "papers/batch_preferences.h"

#include "shell/state_registry.h"

namespace quorvane {

namespace {

void toggle(QList<int> &set, int index)
{
    if (!set.removeOne(index))
        set.append(index);
}

// Replacing keeps the first occurrence of each index, in the list's order.
QList<int> asOrderedSet(const QList<int> &indexes)
{
    QList<int> set;
    for (int index : indexes) {
        if (!set.contains(index))
            set.append(index);
    }
    return set;
}

} // namespace

BatchPreferences::BatchPreferences(QObject *parent)
    : QObject(parent)
{
}

BatchPreferences *BatchPreferences::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->batchPreferences());
}

void BatchPreferences::setCurriculum(int value)
{
    if (value != m_curriculum) {
        m_curriculum = value;
        m_subject.clear();
        Q_EMIT subjectChanged();
    }
    Q_EMIT curriculumChanged();
}

void BatchPreferences::setYears(int startYear, int endYear)
{
    m_startYear = startYear;
    m_endYear = endYear;
    Q_EMIT yearsChanged();
}

void BatchPreferences::setSubject(const QString &key)
{
    m_subject = key;
    Q_EMIT subjectChanged();
}

void BatchPreferences::toggleSeason(int index)
{
    toggle(m_seasons, index);
    Q_EMIT seasonsChanged();
}

void BatchPreferences::setSeasons(const QList<int> &indexes)
{
    m_seasons = asOrderedSet(indexes);
    Q_EMIT seasonsChanged();
}

void BatchPreferences::toggleSeasonsExpanded()
{
    m_seasonsExpanded = !m_seasonsExpanded;
    Q_EMIT seasonsExpandedChanged();
}

void BatchPreferences::toggleNumber(int index)
{
    toggle(m_numbers, index);
    Q_EMIT numbersChanged();
}

void BatchPreferences::setNumbers(const QList<int> &indexes)
{
    m_numbers = asOrderedSet(indexes);
    Q_EMIT numbersChanged();
}

void BatchPreferences::toggleNumbersExpanded()
{
    m_numbersExpanded = !m_numbersExpanded;
    Q_EMIT numbersExpandedChanged();
}

void BatchPreferences::toggleType(int index)
{
    toggle(m_types, index);
    Q_EMIT typesChanged();
}

void BatchPreferences::setTypes(const QList<int> &indexes)
{
    m_types = asOrderedSet(indexes);
    Q_EMIT typesChanged();
}

void BatchPreferences::toggleTypesExpanded()
{
    m_typesExpanded = !m_typesExpanded;
    Q_EMIT typesExpandedChanged();
}

CollectionItemPtr BatchPreferences::snapshot() const
{
    auto item = CollectionItemPtr::create();
    item->name = CollectionItem::nameAt(std::chrono::system_clock::now());
    item->curriculum = m_curriculum;
    item->subject = m_subject;
    item->startYear = m_startYear;
    item->endYear = m_endYear;
    item->seasons = m_seasons;
    item->numbers = m_numbers;
    item->types = m_types;
    return item;
}

} // namespace quorvane
