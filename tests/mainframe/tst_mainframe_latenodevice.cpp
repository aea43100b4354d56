// A Wi-Fi camera whose control port answers but whose picture stream never does: the
// "no device" error arrives after the start-up wait, with no window shown. The program
// shows its message and ends, as it does at start-up, instead of staying invisible.

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include "iapplication.h"
#include "iglobal.h"
#include "mainframe.h"
#include "testenv.h"

class TestMainFrameLateNoDevice : public QObject
{
    Q_OBJECT

private slots:
    void lateNoDeviceEndsProgramWithoutWindow()
    {
        // Accepts connections and never says a word: the control port "answers", the
        // stream's open runs into its time-out.
        QTcpServer control;
        QTcpServer silentStream;
        QVERIFY(control.listen(QHostAddress::LocalHost, 0));
        QVERIFY(silentStream.listen(QHostAddress::LocalHost, 0));
        qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(control.serverPort()));
        g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(silentStream.serverPort());

        auto* app = qobject_cast<IApplication*>(qApp);
        QVERIFY(app);
        // Ends a loop that would otherwise never end, and says so.
        bool watchdogFired = false;
        QTimer::singleShot(30000, app, [&] {
            watchdogFired = true;
            QCoreApplication::quit();
        });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(app->exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY2(timer.elapsed() > 1000, "the error was meant to come after the start-up wait");

        QCOMPARE(TestEnv::messages(),
                 QStringList{QStringLiteral(
                     "No ocumetra device is found! The possible reasons could be: 1. Ocumetra is not connected "
                     "properly. 2. Driver program is not installed successfully. 3. The device is damaged.")});
        QCOMPARE(g_camera_info.index, -1);
        QVERIFY(app->mainFrame());
        QVERIFY(!app->mainFrame()->isVisible());
    }
};

int main(int argc, char** argv)
{
    TestEnv::prepare();
    qputenv("OCUMETRA_USB_IDS", "ffff:fffe");
    IApplication app(QStringLiteral("OcumetraLateNoDeviceTest"), argc, argv);
    TestEnv::afterApplication();
    TestMainFrameLateNoDevice tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainframe_latenodevice.moc"
