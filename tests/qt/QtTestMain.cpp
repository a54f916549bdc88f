#include <gtest/gtest.h>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using CTestApplication = QApplication;
#else
#include <QGuiApplication>
using CTestApplication = QGuiApplication;
#endif

#include <memory>

#include "qt/QtTestEnvironment.h"

namespace {
CQtStyles* g_styles = nullptr;
}

CQtStyles& TestStyles() { return *g_styles; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Headless unless told otherwise; test discovery runs the program without the
    // environment of the test runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CTestApplication app(argc, argv);
    // Made after the application object and freed before it, as the window does.
    auto styles = std::make_unique<CQtStyles>();
    g_styles = styles.get();
    const int result = RUN_ALL_TESTS();
    g_styles = nullptr;
    return result;
}
