// The list model the pages bind to: its roles, its refills by a store that
// deletes the listed events, its signals and its answers for rows that are
// not there. Qt's model tester watches the model in every test.
#include "CEvent.h"
#include "CEvtListModel.h"
#include "QmlHarness.h"
#include "TestData.h"
#include "TestDates.h"

#include <QAbstractItemModelTester>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// The makings of one event, so a test can write its list as literals. Two values, title and start,
// give an event that never repeats and has a null occurrence date; up to four can be given.
struct Given
{
    Given(const QString &t, const QDateTime &s, int r = CEvent::EVERY_NEVER, const QDate &o = QDate())
        : title(t), start(s), repeatSet(r), occurrence(o)
    {
    }
    QString title;
    QDateTime start;
    int repeatSet;
    QDate occurrence;
};

// Stands in for the store: it owns the listed events and deletes them
// whenever it refills its list, then shows the new list in the model.
class Store : public QObject
{
public:
    // The pointers handed to the model. Each event made by refill() is in here and is also a child
    // of the store.
    QList<QObject *> list;

    // The old events die before the model hears of it, so from empty() to reset() the model still
    // has rows for deleted objects. That order is deliberate: refillLeavesNothingDangling() rests
    // on it.
    void refill(const QVector<Given> &givens, CEvtListModel *model, const QVector<CEvtListExtra> &extras = {})
    {
        empty();
        for (const Given &s : givens) {
            auto *evt = new CEvent(this);
            evt->setEvtTitle(s.title);
            evt->setStartDateTime(s.start);
            evt->setRepeatSet(s.repeatSet);
            evt->setStartDateOfRepeatEvtBy(s.occurrence);
            list.append(evt);
        }
        // The extras go through as given, whatever their number, so a test can hand over fewer or
        // more than there are events.
        model->reset(list, extras);
    }

    // Says nothing to the model, so a test can call it alone to look at the model while its events
    // are already gone.
    void empty()
    {
        // A deleted child leaves its parent, so the store's own destruction does not delete it
        // again. The list must be cleared too, or the next refill would delete the same pointers
        // twice.
        qDeleteAll(list);
        list.clear();
    }
};

// The index must be in the list. The cast gives null for an object of another class; callers use
// the result unchecked because refill() puts only CEvents in.
CEvent *eventAt(const Store &store, int i)
{
    return qobject_cast<CEvent *>(store.list.at(i));
}

// Asks by index and role, as a view does. An invalid answer becomes an empty string, so a row
// without a title and a row with an empty one look the same here.
QString titleAt(const CEvtListModel &model, int row)
{
    return model.data(model.index(row), CEvtListModel::TitleRole).toString();
}

// The titles in row order, used as a short picture of the whole model before and after a change.
QStringList titlesOf(const CEvtListModel &model)
{
    QStringList titles;
    for (int r = 0; r < model.rowCount(); ++r)
        titles << titleAt(model, r);
    return titles;
}

} // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which go around every
// one, and the slots ending in _data, which supply the rows for the test of the same name.
class TestEvtListModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<Store> m_store;
    std::unique_ptr<CEvtListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

private slots:
    // Runs before each test and again before each data row, so every row starts with an empty
    // store and an empty model.
    void init()
    {
        m_store = std::make_unique<Store>();
        m_model = std::make_unique<CEvtListModel>();
        // In QtTest mode a broken model rule fails the running test instead of only being logged.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The tester goes first because it watches the model, and the model goes before the events it
    // lists. A test may already have dropped the store; resetting an empty pointer does nothing.
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_store.reset();
    }

    // Each row ties a role to its QML name and to the value expected from the single event that
    // roles() builds. The values are repeated there, so the two must be changed together.
    void roles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("title") << int(CEvtListModel::TitleRole) << QByteArray("title")
                               << QVariant(QStringLiteral("牙医 Dentist"));
        QTest::newRow("content") << int(CEvtListModel::ContentRole) << QByteArray("content")
                                 << QVariant(QStringLiteral("bring the card"));
        QTest::newRow("start") << int(CEvtListModel::StartDateTimeRole) << QByteArray("startDateTime")
                               << QVariant(at(2024, 3, 4, 9, 30));
        QTest::newRow("end") << int(CEvtListModel::EndDateTimeRole) << QByteArray("endDateTime")
                             << QVariant(at(2024, 3, 4, 10, 15));
        // A plain number rather than the enum name: roles() sets EVERY_WEEK, and this pins the
        // number that QML gets for it.
        QTest::newRow("repeat") << int(CEvtListModel::RepeatSetRole) << QByteArray("repeatSet") << QVariant(2);
        // 1440 minutes are one day.
        QTest::newRow("alert minutes") << int(CEvtListModel::AlertMinsRole) << QByteArray("alertMins")
                                       << QVariant(1440);
        QTest::newRow("type") << int(CEvtListModel::EventTypeRole) << QByteArray("eventType") << QVariant(7);
        // A weekly event shown on the Monday three weeks after its start.
        QTest::newRow("occurrence") << int(CEvtListModel::OccurrenceRole) << QByteArray("occurrence")
                                    << QVariant(QDate(2024, 3, 25));
        // One day before the occurrence at the event's time of day: 25 March 09:30 less 1440
        // minutes is 24 March 09:30. roles() passes this moment in as an extra.
        QTest::newRow("due moment") << int(CEvtListModel::DueMomentRole) << QByteArray("dueMoment")
                                    << QVariant(at(2024, 3, 24, 9, 30));
        QTest::newRow("late") << int(CEvtListModel::IsLateRole) << QByteArray("isLate") << QVariant(true);
    }

    // Builds its event by hand because Given carries no content, end, alert minutes or type.
    void roles()
    {
        QFETCH(int, role);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, expected);

        auto *evt = new CEvent(m_store.get());
        evt->setEvtTitle(QStringLiteral("牙医 Dentist"));
        evt->setEvtContent(QStringLiteral("bring the card"));
        evt->setStartDateTime(at(2024, 3, 4, 9, 30));
        evt->setEndDateTime(at(2024, 3, 4, 10, 15));
        evt->setRepeatSet(CEvent::EVERY_WEEK);
        evt->setAlartMinsBeforeEvt(1440);
        evt->setEventType(7);
        // Sets the shown occurrence only. The start must stay on 4 March, which the "start" row
        // checks.
        evt->setStartDateOfRepeatEvtBy(QDate(2024, 3, 25));
        m_store->list.append(evt);
        CEvtListExtra extra;
        extra.dueMoment = at(2024, 3, 24, 9, 30);
        extra.isLate = true;
        m_model->reset(m_store->list, {extra});

        // Three ways to the same value must agree: the role's name, data() by role number, and
        // get() by that name.
        QCOMPARE(m_model->roleNames().value(role), name);
        QCOMPARE(m_model->data(m_model->index(0), role), expected);
        QCOMPARE(m_model->get(0).value(QString::fromLatin1(name)), expected);
    }

    // The names QML sees: each once, and get() answers exactly those.
    void roleNamesAreDistinctAndComplete()
    {
        const QHash<int, QByteArray> names = m_model->roleNames();
        // Kept in alphabetical order, because the names found are sorted before the comparison; a
        // hash has no order of its own. A name used by two roles would turn up twice and fail.
        const QStringList expected = {
            QStringLiteral("alertMins"),  QStringLiteral("content"),       QStringLiteral("dueMoment"),
            QStringLiteral("endDateTime"), QStringLiteral("event"),         QStringLiteral("eventType"),
            QStringLiteral("isLate"),      QStringLiteral("missed"),        QStringLiteral("occurrence"),
            QStringLiteral("repeatSet"),
            QStringLiteral("startDateTime"), QStringLiteral("title"),
        };
        QStringList got;
        for (const QByteArray &n : names)
            got << QString::fromLatin1(n);
        got.sort();
        QCOMPARE(got, expected);

        m_store->refill({{QStringLiteral("a"), at(2024, 1, 1, 8, 0)}}, m_model.get());
        // get() must offer a key for each role name and no others, so a new role has to be added
        // to both and to the list above.
        QStringList keys = m_model->get(0).keys();
        keys.sort();
        QCOMPARE(keys, expected);
    }

    // Compares pointers, not contents: a page must get the very object in the store's list,
    // through data() and get() alike.
    void eventRoleIsTheListedObject()
    {
        m_store->refill({{QStringLiteral("a"), at(2024, 1, 1, 8, 0)}, {QStringLiteral("b"), at(2024, 1, 1, 9, 0)}},
                        m_model.get());
        for (int r = 0; r < 2; ++r) {
            QObject *shown = m_model->data(m_model->index(r), CEvtListModel::EventRole).value<QObject *>();
            QCOMPARE(shown, m_store->list.at(r));
            QCOMPARE(m_model->get(r).value(QStringLiteral("event")).value<QObject *>(), m_store->list.at(r));
        }
    }

    // Without extras a row has no due moment and is not late; extras may be
    // short (the rest default) or long (the surplus is dropped).
    void extrasDefaultAndAlign_data()
    {
        QTest::addColumn<int>("extras");
        QTest::addColumn<bool>("complains");
        // No extras at all is a normal call and gets no debug line. Only a list that is not empty
        // and has the wrong length is reported.
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one for each") << 3 << false;
        QTest::newRow("too few") << 1 << true;
        QTest::newRow("too many") << 5 << true;
    }

    void extrasDefaultAndAlign()
    {
        QFETCH(int, extras);
        QFETCH(bool, complains);
        QVector<CEvtListExtra> given;
        // Every extra differs from its neighbours, so a shifted row would show: number 0 is 1 May
        // 07:00 and late, number 1 is 2 May and not late, number 2 is 3 May and late.
        for (int i = 0; i < extras; ++i)
            given.append({at(2024, 5, 1 + i, 7, 0), i % 2 == 0});
        // Must come before the refill. Qt Test matches the text exactly and fails the test if the
        // line never appears.
        if (complains)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("CEvtListModel::reset()-->>%1 extras for 3 events")
                                                            .arg(extras)));
        const QVector<Given> givens = {{QStringLiteral("a"), at(2024, 5, 1, 8, 0)},
                                     {QStringLiteral("b"), at(2024, 5, 2, 8, 0)},
                                     {QStringLiteral("c"), at(2024, 5, 3, 8, 0)}};
        m_store->refill(givens, m_model.get(), given);
        QCOMPARE(m_model->count(), 3);
        for (int r = 0; r < 3; ++r) {
            const QDateTime due = m_model->data(m_model->index(r), CEvtListModel::DueMomentRole).toDateTime();
            const bool late = m_model->data(m_model->index(r), CEvtListModel::IsLateRole).toBool();
            // With one extra, row 0 has its values and rows 1 and 2 the defaults. With five, all
            // three rows pass through here and the last two extras show up nowhere.
            if (r < extras) {
                QCOMPARE(due, at(2024, 5, 1 + r, 7, 0));
                QCOMPARE(late, r % 2 == 0);
            } else {
                QVERIFY(!due.isValid());
                QVERIFY(!late);
            }
        }
    }

    void setExtraChangesOnlyItsRow()
    {
        m_store->refill({{QStringLiteral("a"), at(2024, 5, 1, 8, 0)}, {QStringLiteral("b"), at(2024, 5, 1, 9, 0)}},
                        m_model.get());
        // Set up after the refill, so it counts only what setExtra() emits.
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        m_model->setExtra(1, {at(2024, 5, 1, 8, 55), true});
        QCOMPARE(changed.count(), 1);
        // The first two arguments of dataChanged are the top left and bottom right index. Both on
        // row 1 means that no other row is announced as changed.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
        QVERIFY(m_model->get(1).value(QStringLiteral("isLate")).toBool());
        QCOMPARE(m_model->get(1).value(QStringLiteral("dueMoment")).toDateTime(), at(2024, 5, 1, 8, 55));
        QVERIFY(!m_model->get(0).value(QStringLiteral("isLate")).toBool());
    }

    // The store deletes the old events before it refills: whatever a view
    // reads then, and after the refill, comes from live data or the copy.
    void refillLeavesNothingDangling()
    {
        m_store->refill({{QStringLiteral("old 1"), at(2024, 2, 1, 8, 0)}, {QStringLiteral("old 2"), at(2024, 2, 1, 9, 0)}},
                        m_model.get());
        // A persistent index on row 1 lets the test see that the refill is a true model reset,
        // which invalidates such indexes.
        QPersistentModelIndex kept = m_model->index(1);

        m_store->empty(); // the store's list is gone, the model not yet reset
        // Both events are deleted by now, so these titles can only come from values the model
        // keeps itself.
        QCOMPARE(titlesOf(*m_model), (QStringList{QStringLiteral("old 1"), QStringLiteral("old 2")}));
        QCOMPARE(m_model->data(m_model->index(0), CEvtListModel::StartDateTimeRole).toDateTime(),
                 at(2024, 2, 1, 8, 0));
        // The object is the one thing a copy cannot replace, so its role must turn to null rather
        // than hand out the old pointer.
        QCOMPARE(m_model->data(m_model->index(1), CEvtListModel::EventRole).value<QObject *>(), nullptr);
        QCOMPARE(m_model->get(0).value(QStringLiteral("event")).value<QObject *>(), nullptr);

        m_store->refill({{QStringLiteral("new"), at(2024, 2, 2, 7, 0)}}, m_model.get());
        QVERIFY(!kept.isValid());
        QCOMPARE(titlesOf(*m_model), QStringList{QStringLiteral("new")});
        QCOMPARE(m_model->data(m_model->index(0), CEvtListModel::EventRole).value<QObject *>(),
                 m_store->list.at(0));

        // And once the store itself is gone.
        m_store.reset();
        QCOMPARE(titlesOf(*m_model), QStringList{QStringLiteral("new")});
        QCOMPARE(m_model->get(0).value(QStringLiteral("event")).value<QObject *>(), nullptr);
    }

    // Rows stay aligned with the store's list, so the store's index
    // invokables name the row the page shows.
    void unusableEntriesKeepTheirRow()
    {
        // A live QObject of another class, to show that it is treated the same as a null entry.
        QObject notAnEvent;
        // These two are children of the store but not in its list, so it is the store's
        // destruction in cleanup() that deletes them.
        auto *a = new CEvent(m_store.get());
        a->setEvtTitle(QStringLiteral("a"));
        auto *b = new CEvent(m_store.get());
        b->setEvtTitle(QStringLiteral("b"));
        QTest::ignoreMessage(QtDebugMsg, "CEvtListModel::reset()-->>entry 1 is no event");
        QTest::ignoreMessage(QtDebugMsg, "CEvtListModel::reset()-->>entry 2 is no event");
        // Four entries must give four rows. If entries 1 and 2 were dropped, b would move from row
        // 3 to row 1, and an index taken from the page would name another event in the store.
        m_model->reset({a, nullptr, &notAnEvent, b});
        QCOMPARE(m_model->count(), 4);
        QCOMPARE(titlesOf(*m_model), (QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}));
        QCOMPARE(m_model->data(m_model->index(2), CEvtListModel::EventRole).value<QObject *>(), nullptr);
        // An unusable row answers with an invalid date, so a page has to expect one.
        QVERIFY(!m_model->data(m_model->index(1), CEvtListModel::StartDateTimeRole).toDateTime().isValid());
    }

    // A page may edit a listed event in place; the row follows until the
    // event leaves the model.
    void rowFollowsItsEventUntilReplaced()
    {
        m_store->refill({{QStringLiteral("a"), at(2024, 2, 1, 8, 0)}, {QStringLiteral("b"), at(2024, 2, 1, 9, 0)}},
                        m_model.get());
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        eventAt(*m_store, 1)->setEvtTitle(QStringLiteral("b, moved"));
        eventAt(*m_store, 1)->setStartDateTime(at(2024, 2, 1, 10, 0));
        // One signal for each of the two setters, both for the row of the edited event.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(titleAt(*m_model, 1), QStringLiteral("b, moved"));
        QCOMPARE(m_model->data(m_model->index(1), CEvtListModel::StartDateTimeRole).toDateTime(),
                 at(2024, 2, 1, 10, 0));

        // An event still alive but no longer shown changes nothing.
        CEvent outside;
        // Fetched while the store still lists it. The next reset goes straight to the model, not
        // through refill(), so this event stays alive although it is no longer shown.
        CEvent *old = eventAt(*m_store, 0);
        m_model->reset({&outside});
        changed.clear();
        old->setEvtTitle(QStringLiteral("gone"));
        QCOMPARE(changed.count(), 0);
        // The one row left is that of outside, which was never given a title.
        QCOMPARE(titlesOf(*m_model), QStringList{QString()});
        // outside is a local and dies at the end of this test, while the model lives until
        // cleanup().
        m_model->clear(); // before outside goes
    }

    void signalsOfChanges_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("change"); // "reset N", "clear", "remove R"
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("resets");
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("countChanges");
        QTest::newRow("empty to two") << 0 << "reset 2" << 2 << 1 << 0 << 1;
        // A reset is announced even when the number of rows stays the same, but countChanged is
        // not: it reports a new number, not new contents.
        QTest::newRow("two to two") << 2 << "reset 2" << 2 << 1 << 0 << 0;
        QTest::newRow("two to three") << 2 << "reset 3" << 3 << 1 << 0 << 1;
        QTest::newRow("three to none") << 3 << "reset 0" << 0 << 1 << 0 << 1;
        // Resetting an empty model to an empty list still counts as a reset.
        QTest::newRow("empty to empty") << 0 << "reset 0" << 0 << 1 << 0 << 0;
        QTest::newRow("clear") << 2 << "clear" << 0 << 1 << 0 << 1;
        // A removal must come as rowsRemoved and not as a reset, so that views keep their other
        // rows.
        QTest::newRow("remove first") << 3 << "remove 0" << 2 << 0 << 1 << 1;
        QTest::newRow("remove last") << 3 << "remove 2" << 2 << 0 << 1 << 1;
        QTest::newRow("remove only") << 1 << "remove 0" << 0 << 0 << 1 << 1;
    }

    void signalsOfChanges()
    {
        QFETCH(int, before);
        QFETCH(QString, change);
        QFETCH(int, after);
        QFETCH(int, resets);
        QFETCH(int, removals);
        QFETCH(int, countChanges);

        // Makes n events titled e0, e1 and so on, an hour apart from 08:00, so each row can be
        // told from the others.
        auto givens = [](int n) {
            QVector<Given> s;
            for (int i = 0; i < n; ++i)
                s.append({QStringLiteral("e%1").arg(i), at(2024, 6, 1, 8 + i, 0)});
            return s;
        };
        m_store->refill(givens(before), m_model.get());

        // All three spies start after the first fill, whose own reset and count change must not be
        // counted.
        QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy counted(m_model.get(), &CEvtListModel::countChanged);
        // "remove 2" gives the words "remove" and "2". "clear" gives one word only, so the second
        // may be read only in the other branches.
        const QStringList words = change.split(QLatin1Char(' '));
        QStringList expectedTitles = titlesOf(*m_model);
        if (words.at(0) == QLatin1String("reset")) {
            m_store->refill(givens(words.at(1).toInt()), m_model.get());
            // A reset brings new contents, so the titles are read again and checked by their
            // number.
            expectedTitles = titlesOf(*m_model);
            QCOMPARE(expectedTitles.size(), words.at(1).toInt());
        } else if (words.at(0) == QLatin1String("clear")) {
            m_model->clear();
            expectedTitles.clear();
        } else {
            const int row = words.at(1).toInt();
            // Takes the row out of the model only; the event stays in the store's list. Removing
            // row 0 of e0, e1, e2 leaves e1, e2.
            m_model->removeEntryAt(row);
            expectedTitles.removeAt(row);
            // The arguments of rowsRemoved are parent, first and last. Without a signal value()
            // yields 0, which would pass for row 0; the count of removals below catches that case.
            QCOMPARE(removed.value(0).value(1).toInt(), row);
            QCOMPARE(removed.value(0).value(2).toInt(), row);
        }
        QCOMPARE(reset.count(), resets);
        QCOMPARE(removed.count(), removals);
        QCOMPARE(counted.count(), countChanges);
        QCOMPARE(m_model->count(), after);
        // Reads the count through the property system too, which is how QML gets it.
        QCOMPARE(m_model->property("count").toInt(), after);
        QCOMPARE(titlesOf(*m_model), expectedTitles);
    }

    // Rows that are not there: an empty answer, one debug line, no signal,
    // nothing changed.
    void badRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("row");
        QTest::newRow("get -1") << 2 << "get" << -1;
        // With two rows the last is row 1, so row 2 is the first that is not there.
        QTest::newRow("get count") << 2 << "get" << 2;
        // The largest int, because a bounds check that adds to the row would overflow here.
        QTest::newRow("get huge") << 2 << "get" << INT_MAX;
        QTest::newRow("get 0 of none") << 0 << "get" << 0;
        QTest::newRow("remove -1") << 2 << "removeEntryAt" << -1;
        QTest::newRow("remove count") << 2 << "removeEntryAt" << 2;
        QTest::newRow("remove of none") << 0 << "removeEntryAt" << 0;
        QTest::newRow("extra -1") << 2 << "setExtra" << -1;
        QTest::newRow("extra huge") << 2 << "setExtra" << INT_MAX;
    }

    void badRows()
    {
        QFETCH(int, rows);
        QFETCH(QString, call);
        QFETCH(int, row);
        QVector<Given> givens;
        for (int i = 0; i < rows; ++i)
            givens.append({QStringLiteral("e%1").arg(i), at(2024, 6, 1, 8 + i, 0)});
        m_store->refill(givens, m_model.get());
        const QStringList titles = titlesOf(*m_model);

        QSignalSpy any(m_model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy counted(m_model.get(), &CEvtListModel::countChanged);
        // The call column doubles as the method name in the message: "get" with -1 expects
        // "CEvtListModel::get()-->>no row -1".
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("CEvtListModel::%1()-->>no row %2").arg(call).arg(row)));
        if (call == QLatin1String("get"))
            QVERIFY(m_model->get(row).isEmpty());
        else if (call == QLatin1String("removeEntryAt"))
            m_model->removeEntryAt(row);
        else
            m_model->setExtra(row, {at(2024, 6, 1, 7, 0), true});
        QCOMPARE(any.count(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(counted.count(), 0);
        QCOMPARE(titlesOf(*m_model), titles);
        // An index the model does not hand out reads as nothing.
        QVERIFY(!m_model->data(m_model->index(row), CEvtListModel::TitleRole).isValid());
        // With two rows, index 0 is valid and only the role is unknown. With none, the index is
        // invalid as well.
        QVERIFY(!m_model->data(m_model->index(0), Qt::UserRole + 1000).isValid());
    }

    // What a page's JavaScript sees through count and get().
    void fromJavaScript()
    {
        m_store->refill({{QStringLiteral("Tom's 生日"), at(2024, 3, 15, 11, 30), CEvent::EVERY_YEAR, QDate(2025, 3, 15)}},
                        m_model.get());
        QQmlEngine engine;
        // An object without a parent that is passed to newQObject() would otherwise belong to the
        // JavaScript engine, whose garbage collector could delete the model while m_model still
        // owns it.
        QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("m"), engine.newQObject(m_model.get()));
        // A script error is logged and returned as the value, so the comparison that follows fails
        // with the reason in the log.
        auto eval = [&](const char *js) {
            const QJSValue v = engine.evaluate(QString::fromUtf8(js));
            if (v.isError())
                qWarning("%s", qPrintable(v.toString()));
            return v;
        };
        QCOMPARE(eval("m.count").toInt(), 1);
        QCOMPARE(eval("m.get(0).title").toString(), QStringLiteral("Tom's 生日"));
        // Goes through the event object itself, so the property is read from the live CEvent and
        // not from the row's value.
        QCOMPARE(eval("m.get(0).event.evtTitle").toString(), QStringLiteral("Tom's 生日"));
        QCOMPARE(eval("m.get(0).repeatSet").toInt(), int(CEvent::EVERY_YEAR));
        // A QDate arrives as UTC midnight of its day.
        QCOMPARE(eval("var d = m.get(0).occurrence; [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()].join('-')")
                     .toString(),
                 QStringLiteral("2025-3-15"));
        // Hours and minutes packed into one number: 11 * 100 + 30 is 1130. The local getters must
        // give back the event's own time of day.
        QCOMPARE(eval("var t = m.get(0).startDateTime; t.getHours() * 100 + t.getMinutes()").toInt(), 1130);
        QTest::ignoreMessage(QtDebugMsg, "CEvtListModel::get()-->>no row 5");
        // A missing row must give an empty object. With undefined, Object.keys() would throw, and
        // so would a page reading a field of it.
        QCOMPARE(eval("Object.keys(m.get(5)).length").toInt(), 0);
        QTest::ignoreMessage(QtDebugMsg, "CEvtListModel::get()-->>no row -1");
        QVERIFY(eval("m.get(-1).title === undefined").toBool());
    }

    // What a page's delegates see by role name, across a refill that
    // deletes the events they showed.
    void delegatesSeeTheRoles()
    {
        QQmlEngine engine;
        QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
        // Must be set before the QML is created, so that its bindings find m when they are first
        // evaluated.
        engine.rootContext()->setContextProperty(QStringLiteral("m"), m_model.get());
        QString errors;
        // Declared after the engine, so the QML objects are destroyed before it. A null result
        // carries its reason in errors.
        const std::unique_ptr<QObject> views =
            createFromQml(engine, testData(QStringLiteral("RoleDelegates.qml")), QUrl(), &errors);
        QVERIFY2(views, qPrintable(errors));

        // The delegates already have their model, so these rows reach them through a reset. The
        // empty first extra keeps row 0 at the defaults.
        m_store->refill({{QStringLiteral("a"), at(2024, 7, 1, 8, 0)}, {QStringLiteral("b"), at(2024, 7, 1, 9, 0)}},
                        m_model.get(), {{}, {at(2024, 7, 1, 8, 55), true}});
        // Changed after the delegates exist, so the 60 below can reach them only if the model
        // announces the edit.
        eventAt(*m_store, 1)->setAlartMinsBeforeEvt(60);
        QCOMPARE(views->property("count").toInt(), 2);
        // Called by name, because the test knows the root object only as a QObject. The delegate
        // is looked up afresh each time, since a refill replaces the delegates.
        auto delegateAt = [&](int i) {
            QObject *d = nullptr;
            QMetaObject::invokeMethod(views.get(), "objectAt", Q_RETURN_ARG(QObject *, d), Q_ARG(int, i));
            return d;
        };
        QCOMPARE(delegateAt(1)->property("title").toString(), QStringLiteral("b"));
        QCOMPARE(delegateAt(1)->property("mins").toInt(), 60);
        QCOMPARE(delegateAt(1)->property("late").toBool(), true);
        QCOMPARE(delegateAt(1)->property("row").toInt(), 1);
        QCOMPARE(delegateAt(0)->property("late").toBool(), false);
        QCOMPARE(delegateAt(0)->property("evt").value<QObject *>(), m_store->list.at(0));

        // Two rows become one and both shown events are deleted. The delegate must now show the
        // new title and the new object.
        m_store->refill({{QStringLiteral("c"), at(2024, 7, 2, 8, 0)}}, m_model.get());
        QCOMPARE(views->property("count").toInt(), 1);
        QCOMPARE(delegateAt(0)->property("title").toString(), QStringLiteral("c"));
        QCOMPARE(delegateAt(0)->property("evt").value<QObject *>(), m_store->list.at(0));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestEvtListModel)
#include "tst_evtlistmodel.moc"
