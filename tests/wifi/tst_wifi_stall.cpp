// A live stream that stops sending frames while its session stays open: the reader
// must notice it from the last good frame, not wait for a read to time out.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "ffmpeg/wifirtsp/irepeatlog.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "iglobal.h"
#include "simcamera.h"
#include "testenv.h"
#include "wifitestutil.h"

class TestWifiStall : public QObject
{
    Q_OBJECT

private:
    SimCamera m_camera;
    QProcess* m_source = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_camera.start());
        qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(m_camera.port()));
    }
    void cleanup()
    {
        if (m_source) {
            m_source->kill();
            m_source->waitForFinished(5000);
            delete m_source;
            m_source = nullptr;
        }
    }

    void repeatedStatesAreCounted()
    {
        IRepeatLog log;
        int ended = -1;
        QVERIFY(log.note(-5, &ended));
        QCOMPARE(ended, 0);
        for (int i = 0; i < 499; ++i)
            QVERIFY(!log.note(-5, &ended));
        // A new state is logged, with the count of the old one.
        QVERIFY(log.note(-110, &ended));
        QCOMPARE(ended, 499);
        QVERIFY(!log.note(-110, &ended));
        QCOMPARE(log.settle(), 1);
        QVERIFY(!log.active());
        // After the failure ended, the same state is news again.
        QVERIFY(log.note(-110, &ended));
        QCOMPARE(ended, 0);
    }

    void stalledStreamComesBackBeforeAReadTimesOut_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("h264") << "h264";
        QTest::newRow("mjpeg") << "mjpeg";
    }
    void stalledStreamComesBackBeforeAReadTimesOut()
    {
        QFETCH(QString, codec);
        quint16 port = 0;
        m_source = new QProcess;
        QVERIFY(WifiTest::startRtspSource(m_source, port, codec, QSize(320, 240), 60, {"--stall-control"}));
        m_source->readAll();

        g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(port);
        IWifiRtspThread backend;
        IWifiLinkTimings t;
        t.reopenAfterMs = 2000;
        // A read would block this long: only the rule from the last frame can end it soon.
        t.socketTimeoutUs = 40000000;
        backend.setTimings(t);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> frameTimes;
        // Through the back end, so frames still queued at its end die with it (not in the next row).
        connect(&backend, &IWifiRtspThread::sgCameraFrame, &backend, [&](QImage) { frameTimes << clock.elapsed(); });
        QSignalSpy errors(&backend, &IWifiRtspThread::sgError);
        backend.openCamera();
        QTRY_VERIFY_WITH_TIMEOUT(frameTimes.size() >= 10, 15000);

        m_source->write("stall\n");
        QVERIFY(m_source->waitForReadyRead(5000));
        QVERIFY(m_source->readAll().contains("stalled"));
        const qint64 stalledAt = clock.elapsed();
        // Frames already on their way still arrive; the picture is back once frames come
        // again after the reopen, long before the blocked read would have given up.
        const auto back = [&] { return !frameTimes.isEmpty() && frameTimes.last() > stalledAt + t.reopenAfterMs; };
        QTRY_VERIFY_WITH_TIMEOUT(back(), 20000);
        QCOMPARE(errors.size(), 1); // only the "opened" report: the stall was no lost camera
        QCOMPARE(errors.at(0).at(0).toInt(), 0);
        const int before = frameTimes.size();
        QTRY_VERIFY_WITH_TIMEOUT(frameTimes.size() >= before + 10, 10000);
    }
};

OCUMETRA_TEST_MAIN(TestWifiStall)
#include "tst_wifi_stall.moc"
