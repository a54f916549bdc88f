#include "qt/MapViewFixture.h"

#include <functional>

#include <QStyle>
#include <QStyleOptionSlider>

#include "app/StatusTexts.h"
#include "edit/CSelection.h"
#include "gui/CMapTooltip.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

#include <QMenu>
#include <QToolBar>
#include "model/Labels.h"

namespace {

class MapViewInWindow : public MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        LoadSampleIn800x600();
        petrol = Labelled(KIND_POI, "Stacja Paliw");
        ASSERT_NE(petrol, nullptr);
    }
    void ZoomTo(float scale) {
        const CMapLockGuard lock(MapLock());
        View().ZoomAtCenter(scale);
    }
    // Zoomed in so that the map is larger than the view both ways, in its middle.
    void ZoomIn() {
        ZoomTo(View().Scale() / 8);
        ASSERT_GT(View().ExtentWidth(), 2 * 800);
        ASSERT_GT(View().ExtentHeight(), 2 * 600);
    }
    QScrollBar* HBar() { return MapView().horizontalScrollBar(); }
    QScrollBar* VBar() { return MapView().verticalScrollBar(); }
    // Where the bar's style draws its thumb.
    static QRect Thumb(const QScrollBar& bar) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    }
    static bool IsBlack(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }
    // Whether a column of the shown picture has the hatch's black crossings in it.
    static int BlackInColumn(const QImage& image, int x) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y) black += IsBlack(image, x, y) ? 1 : 0;
        return black;
    }
    void StartWaitingJob() {
        Window().Runner().StartLoad({TempFile("wait.ktest", "KTEST wait")}, false);
        const QDeadlineTimer deadline(30000);
        while (!TestLoaderWaiting() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(TestLoaderWaiting());
        ASSERT_TRUE(BusyFlag());
    }
    // Escape stops the job, pressed in the window that has the keyboard.
    void StopJob() {
        ASSERT_NE(RealInput::KeyWindow(), nullptr);
        RealInput::Key(Qt::Key_Escape);
        FinishJob();
    }

    CRgn* petrol = nullptr;
};

TEST_F(MapViewInWindow, TheBarsAreDisabledWhileTheMapFitsAndFollowTheViewOtherwise) {
    EXPECT_FALSE(HBar()->isEnabled());
    EXPECT_FALSE(VBar()->isEnabled());
    EXPECT_TRUE(HBar()->isVisible());
    ZoomIn();
    EXPECT_TRUE(HBar()->isEnabled());
    EXPECT_TRUE(VBar()->isEnabled());
    EXPECT_EQ(HBar()->maximum(), View().ExtentWidth() - 800);
    EXPECT_EQ(HBar()->pageStep(), 800);
    EXPECT_EQ(HBar()->value(), View().ScrollPosX());
    EXPECT_EQ(VBar()->maximum(), View().ExtentHeight() - 600);
    EXPECT_EQ(VBar()->value(), View().ExtentHeight() - View().ScrollPosY() - 600);
}

// Maximising or dragging a window edge keeps the map point in the middle of the view there.
TEST_F(MapViewInWindow, AResizeKeepsTheMapCentreInTheMiddle) {
    ZoomIn();
    const point_t centre = View().ToMap(400, 300);
    for (const QSize size : {QSize(1200, 900), QSize(620, 350), QSize(801, 601)}) {
        SizeViewTo(size.width(), size.height());
        const QPoint middle = ScreenOf(centre);
        EXPECT_NEAR(middle.x(), size.width() / 2, 1) << size.width();
        EXPECT_NEAR(middle.y(), size.height() / 2, 1) << size.height();
    }
}

TEST_F(MapViewInWindow, NewLeavesBothBarsDisabledAndTheirArrowsScrollNothing) {
    ZoomIn();
    ASSERT_TRUE(HBar()->isEnabled());
    Window().RunCommand(ID_NEW);
    EXPECT_FALSE(HBar()->isEnabled());
    EXPECT_FALSE(VBar()->isEnabled());
    EXPECT_EQ(HBar()->maximum(), 0);
    EXPECT_EQ(VBar()->maximum(), 0);
    // A click on the right arrow, where a person clicks it.
    const int x = View().ScrollPosX();
    RealInput::Click(*HBar(), {HBar()->width() - 4, HBar()->height() / 2});
    EXPECT_EQ(View().ScrollPosX(), x);
    EXPECT_EQ(MapView().PictureShift(), QPoint());
}

TEST_F(MapViewInWindow, ABarStepShiftsThePictureOverAHatchAndRendersWhenTheButtonIsLetGo) {
    ZoomIn();
    const int x = View().ScrollPosX();
    // The right arrow held down: a step at once (more if the bar's repeat came in between).
    const QPoint arrow(HBar()->width() - 4, HBar()->height() / 2);
    RealInput::Press(*HBar(), arrow);
    const int shift = MapView().PictureShift().x();
    ASSERT_GE(shift, 40);
    EXPECT_EQ(shift % 40, 0);
    EXPECT_EQ(View().ScrollPosX(), x);
    EXPECT_EQ(MapView().PictureShift(), QPoint(shift, 0));
    EXPECT_EQ(HBar()->value(), x + shift);
    const QImage preview = Port()->grab().toImage();
    EXPECT_GT(BlackInColumn(preview, 800 - shift / 2), 20);  // the uncovered strip on the right
    EXPECT_EQ(preview.pixelColor(100, 300), MapView().BackBuffer().pixelColor(100 + shift, 300));

    RealInput::Release(*HBar(), arrow);
    EXPECT_EQ(View().ScrollPosX(), x + shift);
    EXPECT_EQ(MapView().PictureShift(), QPoint());
    EXPECT_EQ(HBar()->value(), x + shift);
}

TEST_F(MapViewInWindow, TheThumbAtTheTopShowsTheNorthOfTheMap) {
    ZoomIn();
    const int before = View().ScrollPosY();
    const int top = View().ExtentHeight() - 600 - 1;
    // The thumb dragged past the top: a preview until the button is let go.
    const QPoint grab = Thumb(*VBar()).center();
    const QPoint above = grab - QPoint(0, VBar()->height());
    RealInput::Press(*VBar(), grab);
    ASSERT_TRUE(VBar()->isSliderDown());
    RealInput::Move(*VBar(), (grab + above) / 2);
    RealInput::Move(*VBar(), above);
    EXPECT_EQ(VBar()->sliderPosition(), 0);
    EXPECT_EQ(View().ScrollPosY(), before);
    EXPECT_EQ(MapView().PictureShift(), QPoint(0, top - before));
    RealInput::Release(*VBar(), above);
    EXPECT_FALSE(VBar()->isSliderDown());
    EXPECT_EQ(View().ScrollPosY(), top);
    EXPECT_LE(std::abs(View().ToScreenY(Window().Document().bounds.y1)), 3);
}

// A wheel turn towards oneself scrolls along the bar under the pointer, or with Ctrl down
// and with Shift sideways over the map, a line step rendered at once.
TEST_F(MapViewInWindow, TheWheelOverABarScrollsAlongItAndShiftTurnsItSideways) {
    ZoomIn();
    const struct {
        const char* where;
        QWidget* over;
        Qt::KeyboardModifiers keys;
        QPoint step;  // of ScrollPosX, ScrollPosY
    } cases[] = {
        {"vertical bar", VBar(), Qt::NoModifier, {0, -30}},
        {"horizontal bar", HBar(), Qt::NoModifier, {40, 0}},
        {"map with Ctrl", Port(), Qt::ControlModifier, {0, -30}},
        {"map with Shift", Port(), Qt::ShiftModifier, {40, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint before(View().ScrollPosX(), View().ScrollPosY());
        const float scale = View().Scale();
        RealInput::Wheel(*c.over, c.over->rect().center(), QPoint(0, -120), c.keys);
        EXPECT_EQ(QPoint(View().ScrollPosX(), View().ScrollPosY()), before + c.step);
        EXPECT_EQ(MapView().PictureShift(), QPoint());
        EXPECT_FLOAT_EQ(View().Scale(), scale);
    }
}

// Keys reach the window from whatever has the keyboard in it, as a hand presses them.
TEST_F(MapViewInWindow, CursorKeysScrollDiagonallyAndRenderOnTheRealRelease) {
    ZoomIn();
    const int x = View().ScrollPosX();
    const int y = View().ScrollPosY();
    RealInput::KeyPress(Qt::Key_Home);
    EXPECT_EQ(MapView().PictureShift(), QPoint(-40, 30));  // up and left by a twentieth
    RealInput::KeyRelease(Qt::Key_Home, Qt::NoModifier, true);  // the key held: its repeat
    EXPECT_EQ(View().ScrollPosX(), x);
    RealInput::KeyPress(Qt::Key_PageDown);
    EXPECT_EQ(MapView().PictureShift(), QPoint(0, 0));
    RealInput::KeyRelease(Qt::Key_PageDown);
    EXPECT_EQ(View().ScrollPosX(), x);
    EXPECT_EQ(View().ScrollPosY(), y);

    RealInput::Key(Qt::Key_Right);
    EXPECT_EQ(View().ScrollPosX(), x + 40);
    RealInput::Key(Qt::Key_Up);
    EXPECT_EQ(View().ScrollPosY(), y + 30);
}

TEST_F(MapViewInWindow, TheRestingMouseGetsTheTooltipOfTheObjectUnderIt) {
    // Tooltips belong to the active window, as the platform's do.
    ASSERT_TRUE(RealInput::Activate(Window()));
    const QPoint p = ScreenOfOrigin(*petrol);
    const QPoint global = Port()->mapToGlobal(p);
    QCursor::setPos(global);
    Move(p);
    CMapTooltip* tip = MapView().Tooltip();
    const QDeadlineTimer deadline(5000);
    while (!tip->isVisible() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text().toStdString(), RegionDescription(*petrol));
    EXPECT_EQ(tip->geometry().bottomLeft(), global + QPoint(3, -3));

    // Moving on hides it.
    Move(p + QPoint(1, 0));
    EXPECT_FALSE(tip->isVisible());
}

// The tooltip never stays over what comes next: the pointer leaving the view, a menu, a
// modal dialog, another window of the program; and none appears under them.
TEST_F(MapViewInWindow, TheTooltipGoesAwayWhenThePointerLeavesOrAMenuOrDialogOpens) {
    ASSERT_TRUE(RealInput::Activate(Window()));
    CMapTooltip* tip = MapView().Tooltip();
    const QPoint p = ScreenOfOrigin(*petrol);
    const auto restOnPetrol = [&] {
        QCursor::setPos(Port()->mapToGlobal(p));
        Move(p + QPoint(1, 0));
        Move(p);
        const QDeadlineTimer deadline(5000);
        while (!tip->isVisible() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return tip->isVisible();
    };
    const auto staysHidden = [&] {
        QTest::qWait(CMapViewWidget::kTooltipDelayMs + 200);
        return !tip->isVisible();
    };

    // Out of the view onto the toolbar.
    ASSERT_TRUE(restOnPetrol());
    RealInput::Move(*Window().ToolBar(), Window().ToolBar()->rect().center());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(staysHidden());

    // The File menu, opened by its key.
    ASSERT_TRUE(restOnPetrol());
    RealInput::Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(tip->isVisible());
    RealInput::Key(Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    // A modal dialog: none under it either, though the pointer rests on the object.
    ASSERT_TRUE(restOnPetrol());
    bool hiddenUnderTheBox = false;
    CModalAnswerer answer([&](QWidget* modal) {
        hiddenUnderTheBox = !tip->isVisible() && staysHidden();
        CModalAnswerer::Escape()(modal);
    });
    Window().RunCommand(ID_ABOUT);
    EXPECT_TRUE(hiddenUnderTheBox);

    // The affine dialog, another window of the program, comes up.
    ASSERT_TRUE(RealInput::Activate(Window()));
    ASSERT_TRUE(restOnPetrol());
    Window().RunCommand(ID_TOOL_FIRST + 4);
    EXPECT_FALSE(tip->isVisible());
}

// Whatever the hand does next takes the tooltip away at once: a key, a click, the wheel.
TEST_F(MapViewInWindow, TheTooltipGoesAwayAtAKeyAClickOrAWheelTurn) {
    CMapTooltip* tip = MapView().Tooltip();
    const struct {
        const char* what;
        std::function<void(QPoint)> act;
    } cases[] = {
        {"Shift", [](QPoint) { RealInput::Key(Qt::Key_Shift); }},
        {"click", [this](QPoint p) { Click(p); }},
        // Ctrl scrolls, and the whole map is in view: nothing else changes.
        {"wheel", [this](QPoint p) { RealInput::Wheel(*Port(), p, QPoint(0, 120), Qt::ControlModifier); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint p = ScreenOfOrigin(*petrol);
        QCursor::setPos(Port()->mapToGlobal(p));
        Move(p + QPoint(1, 0));
        Move(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
        c.act(p);
        EXPECT_FALSE(tip->isVisible());
    }
}

TEST_F(MapViewInWindow, TheTooltipReadsTheLabelInTheMapsCodePage) {
    ASSERT_TRUE(RealInput::Activate(Window()));  // tooltips belong to the active window
    {
        const CMapLockGuard lock(MapLock());
        petrol->label = "Stacja \xa3\xf3" "d\x9f";  // the sample map's code page is 1250
    }
    const QPoint p = ScreenOfOrigin(*petrol);
    QCursor::setPos(Port()->mapToGlobal(p));
    Move(p);
    CMapTooltip* tip = MapView().Tooltip();
    const QDeadlineTimer deadline(5000);
    while (!tip->isVisible() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QString::fromUtf8("Stacja Łódź (") + QString::fromStdString(petrol->type->name) + ")");
}

TEST_F(MapViewInWindow, TheTooltipHoldsAtMost128Characters) {
    CMapTooltip* tip = MapView().Tooltip();
    tip->ShowAt({300, 400}, QString(200, u'x'));
    EXPECT_EQ(tip->text(), QString(128, u'x'));
    EXPECT_EQ(tip->geometry().bottomLeft(), QPoint(300, 400));
    tip->hide();
}

TEST_F(MapViewInWindow, TheStatusBarShowsTheMapPositionUnderTheMouse) {
    const QPoint p(123, 456);
    Move(p);
    const point_t at = View().ToMap(p.x(), p.y());
    EXPECT_EQ(Status(CStatusBar::kPosition).toStdString(), FormatCursorPosition(at.x, at.y));
    EXPECT_TRUE(Status(CStatusBar::kPosition).startsWith("N 49."));
}

TEST_F(MapViewInWindow, WhileAJobRunsPressesAndMovesDoNothingButAReleaseStillArrives) {
    UseTool(CToolBox::kZoom);
    const float scale = View().Scale();
    Press({400, 300});
    StartWaitingJob();

    EXPECT_FALSE(Enabled(ID_TOOL_FIRST + int{CToolBox::kSelect}));
    Release({400, 300});
    EXPECT_LT(View().Scale(), scale);  // the click begun before the job zoomed in

    const QString position = Status(CStatusBar::kPosition);
    Press({100, 100});
    EXPECT_FALSE(MapView().Tools().Drag().IsDragging());
    Move({300, 200});
    EXPECT_EQ(Status(CStatusBar::kPosition), position);
    Release({300, 200});
    StopJob();

    // Nor does the Select tool pick anything while a job runs.
    UseTool(CToolBox::kSelect);
    StartWaitingJob();
    Click(ScreenOfOrigin(*petrol));
    RealInput::DoubleClick(*Port(), ScreenOfOrigin(*petrol));
    EXPECT_TRUE(Window().Selection().IsEmpty());
    // The resting mouse gets no tooltip either.
    QCursor::setPos(Port()->mapToGlobal(ScreenOfOrigin(*petrol)));
    QTest::qWait(CMapViewWidget::kTooltipDelayMs + 200);
    EXPECT_FALSE(MapView().Tooltip()->isVisible());
    StopJob();
    Click(ScreenOfOrigin(*petrol));
    EXPECT_EQ(Window().Selection().Count(), 1u);
}

TEST_F(MapViewInWindow, AResizeRendersAfterItsDelayAndNotWhileAJobRuns) {
    Window().resize(Window().size() - QSize(100, 100));
    QCoreApplication::processEvents();
    ASSERT_EQ(Port()->size(), QSize(700, 500));
    EXPECT_EQ(View().ClientWidth(), 700);
    EXPECT_EQ(MapView().BackBuffer().size(), QSize(800, 600));
    WaitForRender();

    StartWaitingJob();
    Window().resize(Window().size() + QSize(50, 50));
    QTest::qWait(3 * CMapViewWidget::kResizeDelayMs);
    EXPECT_EQ(View().ClientWidth(), 750);
    EXPECT_EQ(MapView().BackBuffer().size(), QSize(700, 500));
    StopJob();
}

}  // namespace
