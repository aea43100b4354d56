// Start-up with no camera at all: the code-1 message, a window never shown, exit 0.

#include <QtTest>

#include "iapplication.h"
#include "iglobal.h"
#include "mainframe.h"
#include "testenv.h"

class TestMainFrameNoCamera : public QObject
{
    Q_OBJECT

private slots:
    void startWithoutCameraQuits()
    {
        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(app);
        QCOMPARE(app->exec(), 0);

        QCOMPARE(TestEnv::messages(),
                 QStringList{QStringLiteral(
                     "No ocumetra device is found! The possible reasons could be: 1. Ocumetra is not connected "
                     "properly. 2. Driver program is not installed successfully. 3. The device is damaged.")});
        QCOMPARE(g_camera_info.index, -1);
        MainFrame* frame = app->mainFrame();
        QVERIFY(frame);
        QVERIFY(!frame->isVisible());
        // Nothing past the failed open was set up.
        QVERIFY(!frame->m_imageTansformThread);
    }
};

int main(int argc, char** argv)
{
    TestEnv::prepare();
    qputenv("OCUMETRA_USB_IDS", "ffff:fffe");
    // A loopback port nobody listens on: no Wi-Fi camera either.
    qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(TestEnv::refusingLocalPort()));
    IApplication app(QStringLiteral("OcumetraNoCameraTest"), argc, argv);
    TestEnv::afterApplication();
    g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1/stream/main");
    TestMainFrameNoCamera tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainframe_nocamera.moc"
