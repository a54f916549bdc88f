#include "qt/MapViewFixture.h"

#include <QKeyEvent>

#include <atomic>
#include <cstdio>
#include <random>

#include "app/StatusTexts.h"
#include "edit/CSelection.h"
#include "gui/CMapTooltip.h"
#include "qt/CQtCanvas.h"
#include "qt/MainWindowFixture.h"
#include "qt/QtTestEnvironment.h"
#include "qt/RealInput.h"
#include "view/CMapRenderer.h"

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
    void StopJob() {
        Window().RunCommand(ID_ESCAPE);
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
    HBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    HBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(View().ScrollPosX(), x);
    EXPECT_EQ(MapView().PictureShift(), QPoint(80, 0));
    EXPECT_EQ(HBar()->value(), x + 80);
    const QImage preview = Port()->grab().toImage();
    EXPECT_GT(BlackInColumn(preview, 760), 20);  // the uncovered strip on the right
    EXPECT_EQ(preview.pixelColor(100, 300), MapView().BackBuffer().pixelColor(180, 300));

    QTest::mouseRelease(HBar(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(View().ScrollPosX(), x + 80);
    EXPECT_EQ(MapView().PictureShift(), QPoint());
    EXPECT_EQ(HBar()->value(), x + 80);
}

TEST_F(MapViewInWindow, TheThumbAtTheTopShowsTheNorthOfTheMap) {
    ZoomIn();
    const int before = View().ScrollPosY();
    const int top = View().ExtentHeight() - 600 - 1;
    // The thumb dragged to the top: a preview until the button is let go.
    VBar()->setSliderDown(true);
    VBar()->setSliderPosition(0);
    EXPECT_EQ(View().ScrollPosY(), before);
    EXPECT_EQ(MapView().PictureShift(), QPoint(0, top - before));
    QTest::mouseRelease(VBar(), Qt::LeftButton, {}, {5, 5});
    VBar()->setSliderDown(false);
    EXPECT_EQ(View().ScrollPosY(), top);
    EXPECT_LE(std::abs(View().ToScreenY(Window().Document().bounds.y1)), 3);
}

TEST_F(MapViewInWindow, CursorKeysScrollDiagonallyAndRenderOnTheRealRelease) {
    ZoomIn();
    const int x = View().ScrollPosX();
    const int y = View().ScrollPosY();
    QTest::keyPress(&Window(), Qt::Key_Home);
    EXPECT_EQ(MapView().PictureShift(), QPoint(-40, 30));  // up and left by a twentieth
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Window(), &repeat);
    EXPECT_EQ(View().ScrollPosX(), x);
    QTest::keyPress(&Window(), Qt::Key_PageDown);
    EXPECT_EQ(MapView().PictureShift(), QPoint(0, 0));
    QTest::keyRelease(&Window(), Qt::Key_PageDown);
    EXPECT_EQ(View().ScrollPosX(), x);
    EXPECT_EQ(View().ScrollPosY(), y);

    QTest::keyClick(&Window(), Qt::Key_Right);
    EXPECT_EQ(View().ScrollPosX(), x + 40);
    QTest::keyClick(&Window(), Qt::Key_Up);
    EXPECT_EQ(View().ScrollPosY(), y + 30);
}

TEST_F(MapViewInWindow, TheRestingMouseGetsTheTooltipOfTheObjectUnderIt) {
    // Tooltips belong to the active window, as the platform's do.
    ASSERT_TRUE(RealInput::Activate(Window()));
    const QPoint p = ScreenOfOrigin(*petrol);
    const QPoint global = Port()->mapToGlobal(p);
    QCursor::setPos(global);
    QTest::mouseMove(Port(), p);
    CMapTooltip* tip = MapView().Tooltip();
    const QDeadlineTimer deadline(5000);
    while (!tip->isVisible() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text().toStdString(), RegionDescription(*petrol));
    EXPECT_EQ(tip->geometry().bottomLeft(), global + QPoint(3, -3));

    // Moving on hides it.
    QTest::mouseMove(Port(), p + QPoint(1, 0));
    EXPECT_FALSE(tip->isVisible());
}

// The tooltip never stays over what comes next: the pointer leaving the view, a menu, a
// modal dialog, another window of the program; and none appears under them.
TEST_F(MapViewInWindow, TheTooltipGoesAwayWhenThePointerLeavesOrAMenuOrDialogOpens) {
    ASSERT_TRUE(RealInput::Activate(Window()));
    CMapTooltip* tip = MapView().Tooltip();
    QWindow* window = Window().windowHandle();
    const QPoint p = ScreenOfOrigin(*petrol);
    const auto restOnPetrol = [&] {
        QCursor::setPos(Port()->mapToGlobal(p));
        QTest::mouseMove(window, Port()->mapTo(&Window(), p + QPoint(1, 0)));
        QTest::mouseMove(window, Port()->mapTo(&Window(), p));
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
    QTest::mouseMove(window, Window().ToolBar()->geometry().center());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(staysHidden());

    // The File menu, opened by its key.
    ASSERT_TRUE(restOnPetrol());
    RealInput::Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(tip->isVisible());
    QApplication::activePopupWidget()->close();

    // A modal dialog: none under it either, though the pointer rests on the object.
    ASSERT_TRUE(restOnPetrol());
    bool hiddenUnderTheBox = false;
    CModalAnswerer answer([&](QWidget* modal) {
        hiddenUnderTheBox = !tip->isVisible() && staysHidden();
        static_cast<QDialog*>(modal)->reject();
    });
    Window().RunCommand(ID_ABOUT);
    EXPECT_TRUE(hiddenUnderTheBox);

    // The affine dialog, another window of the program, comes up.
    ASSERT_TRUE(RealInput::Activate(Window()));
    ASSERT_TRUE(restOnPetrol());
    Window().RunCommand(ID_TOOL_FIRST + 4);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(MapViewInWindow, TheTooltipReadsTheLabelInTheMapsCodePage) {
    ASSERT_TRUE(RealInput::Activate(Window()));  // tooltips belong to the active window
    {
        const CMapLockGuard lock(MapLock());
        petrol->label = "Stacja \xa3\xf3" "d\x9f";  // the sample map's code page is 1250
    }
    const QPoint p = ScreenOfOrigin(*petrol);
    QCursor::setPos(Port()->mapToGlobal(p));
    QTest::mouseMove(Port(), p);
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
    QTest::mouseMove(Port(), p);
    const point_t at = View().ToMap(p.x(), p.y());
    EXPECT_EQ(Status(CStatusBar::kPosition).toStdString(), FormatCursorPosition(at.x, at.y));
    EXPECT_TRUE(Status(CStatusBar::kPosition).startsWith("N 49."));
}

TEST_F(MapViewInWindow, WhileAJobRunsPressesAndMovesDoNothingButAReleaseStillArrives) {
    UseTool(CToolBox::kZoom);
    const float scale = View().Scale();
    QTest::mousePress(Port(), Qt::LeftButton, {}, {400, 300});
    StartWaitingJob();

    EXPECT_FALSE(Enabled(ID_TOOL_FIRST + int{CToolBox::kSelect}));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {400, 300});
    EXPECT_LT(View().Scale(), scale);  // the click begun before the job zoomed in

    const QString position = Status(CStatusBar::kPosition);
    QTest::mousePress(Port(), Qt::LeftButton, {}, {100, 100});
    EXPECT_FALSE(MapView().Tools().Drag().IsDragging());
    QTest::mouseMove(Port(), {300, 200});
    EXPECT_EQ(Status(CStatusBar::kPosition), position);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {300, 200});
    StopJob();

    // Nor does the Select tool pick anything while a job runs.
    UseTool(CToolBox::kSelect);
    StartWaitingJob();
    Click(ScreenOfOrigin(*petrol));
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, ScreenOfOrigin(*petrol));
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

// A map of many regions is drawn in bands on the cores the window may use; the window's
// picture is the one a single thread draws, but for an edge pixel moved here and there
// (RenderBandsTest says why).
TEST_F(MapViewTest, AMapOfManyRegionsIsDrawnInBandsAsOneThreadDrawsIt) {
    std::string text = "[IMG ID]\r\nID=1\r\nName=Bands\r\n[END-IMG ID]\r\n\r\n";
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 400; ++i) {
        const double x = 19 + 0.2 * unit(random), y = 50 + 0.2 * unit(random);
        char data[200];
        std::snprintf(data, sizeof data, "Data0=(%.5f,%.5f),(%.5f,%.5f),(%.5f,%.5f),(%.5f,%.5f)\r\n", y, x, y + 0.03, x + 0.01,
                      y + 0.02, x + 0.04, y - 0.01, x + 0.02);
        text += i % 2 == 0 ? "[POLYGON]\r\nType=0x50\r\n" : "[POLYLINE]\r\nType=0x06\r\nLabel=Droga\r\n";
        text += data;
        text += "[END]\r\n\r\n";
    }
    Window();
    SizeViewTo(800, 600);
    Load({TempFile("bands.mp", text)});
    WaitForRender();
    ASSERT_GE(Window().Document().rgns[KIND_POLYGON].Count() + Window().Document().rgns[KIND_POLYLINE].Count(),
              CMapRenderer::kMinRegionsForBands);

    QImage one(MapView().BackBuffer().size(), QImage::Format_RGB32);
    one.fill(Qt::white);
    {
        CQtCanvas canvas(one, TestStyles());
        const std::atomic<bool> never{false};
        CMapRenderer(Window().Document(), View(), never).Render(canvas, {true, true});
    }
    const QImage& banded = MapView().BackBuffer();
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) differing += one.pixel(x, y) != banded.pixel(x, y);
    EXPECT_LE(differing * 1000, one.width() * one.height());
}

}  // namespace
