// The scroll machine that keeps the sheet's lines beside the list's rows.
#include "core/ScrollSync.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

namespace {

// Runs events on a fresh state: a number is a list movement (deltaY in
// pixels), "enter" the editor taking the focus, "reload" a load of the sheet
// that resets the scroll state, "keep" one that keeps it, "auto" turns auto
// mode on. Returns what the last event asked of the editor.
EditorScroll run(MainWindowState &state, const QString &events)
{
    EditorScroll last;
    bool autoReplace = false;
    const QStringList tokens = events.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == u"enter") {
            enterSheet(state);
            last = {};
        } else if (token == u"reload") {
            last = endReload(state, true, autoReplace);
        } else if (token == u"keep") {
            last = endReload(state, false, autoReplace);
        } else if (token == u"auto") {
            autoReplace = true;
        } else {
            bool ok = false;
            const int deltaY = token.toInt(&ok);
            if (!ok)
                qFatal("bad event %s", qPrintable(token));
            last = followListScroll(state, deltaY);
        }
    }
    return last;
}

} // namespace

class TestScroll : public QObject
{
    Q_OBJECT

private slots:
    void events_data();
    void events();
    void keepsTopLineOnTheNearestRow();
};

void TestScroll::events_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("scrollDelta");
    QTest::addColumn<int>("topLine");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<int>("putBackLine"); // -1: the editor is not put back
    QTest::addColumn<bool>("announce");
    QTest::addColumn<int>("lines");

    QTest::newRow("wheel notch down: 3 lines") << u"-60"_qs << 0 << 3 << false << -1 << false << 3;
    QTest::newRow("10 px down: no step") << u"-10"_qs << -10 << 0 << false << -1 << false << 0;
    QTest::newRow("10 px then 1 px down: one step") << u"-10 -1"_qs << 9 << 1 << false << -1 << false << 1;
    QTest::newRow("page of 421 down") << u"-421"_qs << -1 << 21 << false << -1 << false << 21;
    QTest::newRow("page of 421 down and back") << u"-421 421"_qs << 0 << 0 << false << -1 << false << -21;
    QTest::newRow("10 px up: no step") << u"-100 10"_qs << 10 << 5 << false << -1 << false << 0;
    QTest::newRow("11 px up: one step") << u"-100 11"_qs << -9 << 4 << false << -1 << false << -1;
    QTest::newRow("remainders carry over") << u"-7 -7"_qs << 6 << 1 << false << -1 << false << 1;
    QTest::newRow("half a row from above stays above") << u"-30"_qs << -10 << 1 << false << -1 << false << 1;
    QTest::newRow("half a row from below stays below") << u"-60 30"_qs << 10 << 2 << false << -1 << false << -1;
    QTest::newRow("horizontal only: nothing") << u"-40 0"_qs << 0 << 2 << false << -1 << false << 0;
    QTest::newRow("horizontal only, editor entered: put back")
        << u"-40 enter 0"_qs << 0 << 2 << false << 2 << true << 0;
    QTest::newRow("entered, one row down: back at the old line, then one on")
        << u"-40 enter -20"_qs << 0 << 3 << false << 2 << true << 1;
    QTest::newRow("put back once only") << u"-40 enter -20 -20"_qs << 0 << 4 << false << -1 << false << 1;
    QTest::newRow("entered twice") << u"enter enter"_qs << 0 << 0 << true << -1 << false << 0;
    QTest::newRow("reload keeping: put back at TopLine") << u"-65 enter keep"_qs << -5 << 3 << false << 3 << true << 0;
    QTest::newRow("reload resetting: counters 0, editor left at its first line")
        << u"-65 enter reload"_qs << 0 << 0 << false << -1 << false << 0;
    QTest::newRow("auto mode, reload keeping") << u"auto -65 keep"_qs << -5 << 3 << false << 3 << true << 0;
    QTest::newRow("auto mode, reload resetting: back at line 0 quietly")
        << u"auto -65 enter reload"_qs << 0 << 0 << false << 0 << false << 0;
    // The machine does not know how far the editor can go: topLine keeps
    // counting the list's rows, so the editor can find its way back.
    QTest::newRow("beyond any sheet, and back") << u"-2000000 1999980"_qs << 0 << 1 << false << -1 << false << -99999;
    QTest::newRow("the largest jump") << u"-2147483647"_qs << -7 << 107374182 << false << -1 << false << 107374182;
}

void TestScroll::events()
{
    QFETCH(QString, events);
    MainWindowState state;
    const EditorScroll last = run(state, events);
    QTEST(int(state.scrollDelta), "scrollDelta");
    QTEST(int(state.topLine), "topLine");
    QTEST(state.sheetEntered, "entered");
    QTEST(last.putBack ? int(last.putBackLine) : -1, "putBackLine");
    QTEST(last.putBack && last.announce, "announce");
    QTEST(int(last.lines), "lines");
}

// Whatever the list does, topLine is its top row rounded to the nearest
// row and the editor was told of every line topLine moved.
void TestScroll::keepsTopLineOnTheNearestRow()
{
    QRandomGenerator random(20240611);
    MainWindowState state;
    qint64 offset = 0; // the list's offset: 0 at the top, negative below
    qint64 editorLine = 0;
    const qint64 bottom = -20 * 5000;
    for (int event = 0; event < 20000; ++event) {
        const int pick = random.bounded(4);
        qint64 target = offset;
        if (pick == 0)
            target = offset + random.bounded(-60, 61);
        else if (pick == 1)
            target = offset + random.bounded(-500, 501);
        else if (pick == 2)
            target = -random.bounded(0, 100001);
        else if (random.bounded(50) == 0)
            enterSheet(state);
        target = qBound(bottom, target, qint64{0});
        const EditorScroll scroll = followListScroll(state, qint32(target - offset));
        offset = target;
        if (scroll.putBack)
            editorLine = scroll.putBackLine;
        editorLine += scroll.lines;
        QVERIFY2(state.scrollDelta >= -10 && state.scrollDelta <= 10, qPrintable(QString::number(state.scrollDelta)));
        QCOMPARE(state.scrollDelta - 20 * qint64{state.topLine}, offset);
        QCOMPARE(editorLine, qint64{state.topLine});
    }
}

QTEST_APPLESS_MAIN(TestScroll)
#include "tst_scroll.moc"
