// The RTSP picture stream: a recorded file for deterministic decoding, and the
// GStreamer test source on 127.0.0.1 for the live path.

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ffmpeg/iavptr.h"
#include "ffmpeg/wifirtsp/ipictureconverter.h"
#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "iglobal.h"
#include "ilogger.h"
#include "patternframe.h"
#include "simcamera.h"
#include "testenv.h"
#include "wifitestutil.h"

namespace {
IWifiLinkTimings fastTimings()
{
    IWifiLinkTimings t;
    t.connectMs = 2000;
    t.reopenAfterMs = 1500;
    t.socketTimeoutUs = 1000000;
    t.reconnectMinMs = 200;
    t.reconnectMaxMs = 1000;
    return t;
}
}

class TestWifiRtsp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    SimCamera m_camera;
    QProcess* m_source = nullptr;
    quint16 m_rtspPort = 0;

    // The GStreamer RTSP source, killed by stopSource() or at the latest after 40 s. Its
    // first start picks the port; a restart listens on the same one.
    bool startSource(const QString& codec, const QSize& size)
    {
        m_source = new QProcess;
        return WifiTest::startRtspSource(m_source, m_rtspPort, codec, size, 40);
    }
    void stopSource()
    {
        if (!m_source)
            return;
        m_source->kill();
        m_source->waitForFinished(5000);
        delete m_source;
        m_source = nullptr;
    }
    QString makeFile()
    {
        // Two video streams of different sizes: the later one is shown.
        const QString path = m_dir.filePath("two.mkv");
        const QString pipeline = QStringLiteral(
            "videotestsrc num-buffers=40 pattern=ball ! video/x-raw,width=320,height=240,framerate=30/1 ! "
            "x264enc key-int-max=10 ! h264parse ! matroskamux name=m ! filesink location=%1 "
            "videotestsrc num-buffers=40 pattern=ball ! video/x-raw,width=176,height=144,framerate=30/1 ! "
            "x264enc key-int-max=10 ! h264parse ! m.").arg(path);
        QProcess gst;
        gst.start("gst-launch-1.0", QStringList() << "-q" << QProcess::splitCommand(pipeline));
        if (!gst.waitForFinished(20000) || gst.exitCode() != 0)
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_camera.start());
        qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(m_camera.port()));
        installFFmpegLogHandler();
    }
    void cleanup()
    {
        stopSource();
    }

    void emptyUrlFailsAtOnce()
    {
        g_rtsp_url.clear();
        IWifiRtspThread backend;
        QSignalSpy errors(&backend, &IWifiRtspThread::sgError);
        QSignalSpy frames(&backend, &IWifiRtspThread::sgCameraFrame);
        backend.openCamera();
        QVERIFY(backend.wait(5000));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 1);
        QCOMPARE(frames.size(), 0);
    }

    // Shown at more than half its pixels, the picture made at the shown size is the one
    // the painter drew from the whole frame before (nearest pixel, no smoothing): odd
    // sizes, rows from every strip, the last column and row.
    void shownPictureMatchesPaintersScaling_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("1080p at 1660") << QSize(1920, 1080) << QSize(1660, 934);
        QTest::newRow("odd sizes") << QSize(642, 362) << QSize(637, 301);
        QTest::newRow("one less each way") << QSize(320, 240) << QSize(319, 239);
    }
    void shownPictureMatchesPaintersScaling()
    {
        QFETCH(QSize, frameSize);
        QFETCH(QSize, shown);
        const IAVFramePtr frame = patternFrame(frameSize);
        QVERIFY(frame);
        QCOMPARE(IPictureConverter::targetSize(frameSize, shown, AV_PIX_FMT_YUV420P), shown);
        // 4:4:4 has no fast whole-size conversion: the painter keeps scaling it.
        QCOMPARE(IPictureConverter::targetSize(frameSize, shown, AV_PIX_FMT_YUV444P), frameSize);
        QImage whole = allocSwsTargetImage(frameSize.width(), frameSize.height());
        QVERIFY(IPictureConverter().convert(frame.get(), &whole));
        QImage painted(shown, QImage::Format_RGB32);
        {
            QPainter painter(&painted);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(shown)), whole);
        }
        QImage made = allocSwsTargetImage(shown.width(), shown.height());
        IPictureConverter converter;
        QVERIFY(converter.convert(frame.get(), &made));
        QCOMPARE(made, painted);
        // Again with the same converter: its strip and columns are reused.
        made.fill(Qt::black);
        QVERIFY(converter.convert(frame.get(), &made));
        QCOMPARE(made, painted);
    }

    void fileDecodesLaterStreamIntoOwnedFrames()
    {
        const QString path = makeFile();
        QVERIFY(!path.isEmpty());
        g_rtsp_url = path;
        IWifiRtspThread backend;
        IWifiLinkTimings t = fastTimings();
        t.reopenAfterMs = 200;
        backend.setTimings(t);
        QList<QImage> frames;
        QList<QByteArray> pixelsAtArrival;
        // Received through the back end: frames still queued when it goes are dropped with
        // it instead of reaching these lists, gone by then, in the next test's event loop.
        connect(&backend, &IWifiRtspThread::sgCameraFrame, &backend, [&](QImage frame) {
            if (frames.size() < 30) {
                frames << frame;
                pixelsAtArrival << QByteArray(reinterpret_cast<const char*>(frame.constBits()),
                                              int(frame.sizeInBytes()));
            }
        });
        QSignalSpy errors(&backend, &IWifiRtspThread::sgError);
        backend.openCamera();
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 1, 5000);
        QCOMPARE(errors.at(0).at(0).toInt(), 0);
        // The file ends and is reopened: frames go on.
        QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 30, 15000);
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames.at(i).size(), QSize(176, 144));
            QCOMPARE(frames.at(i).format(), QImage::Format_RGB32);
            // Later frames did not write into an earlier one's pixels.
            QVERIFY(pixelsAtArrival.at(i) == QByteArray(reinterpret_cast<const char*>(frames.at(i).constBits()),
                                                        int(frames.at(i).sizeInBytes())));
        }
        QVERIFY(pixelsAtArrival.first() != pixelsAtArrival.at(5)); // the ball moves
        QCOMPARE(backend.captureImage(IMAGE_PLAIN).size(), QSize(176, 144));
        QVERIFY(backend.captureImage(IMAGE_GRAYSCALE).isGrayscale());
        backend.closeCamera();
        QVERIFY(backend.isFinished());
        QCOMPARE(errors.size(), 1);
    }

    void freezeDropsPackets()
    {
        const QString path = makeFile();
        QVERIFY(!path.isEmpty());
        g_rtsp_url = path;
        IWifiRtspThread backend;
        backend.setTimings(fastTimings());
        backend.setRunFlag(false);
        QSignalSpy frames(&backend, &IWifiRtspThread::sgCameraFrame);
        QSignalSpy errors(&backend, &IWifiRtspThread::sgError);
        // The reader thread must stop before the spies it emits into go.
        const auto stopFirst = qScopeGuard([&] { backend.closeCamera(); });
        backend.openCamera();
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 5000);
        QTest::qWait(2500); // past the reopen rule: a frozen stream is not "broken"
        QCOMPARE(frames.size(), 0);
        QCOMPARE(errors.size(), 1);
        backend.setRunFlag(true);
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() > 0, 5000);
    }

    void liveStream_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("h264") << "h264";
        QTest::newRow("mjpeg") << "mjpeg";
    }
    void liveStream()
    {
        QFETCH(QString, codec);
        QVERIFY(startSource(codec, QSize(320, 240)));
        g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(m_rtspPort);
        IWifiRtspThread backend;
        backend.setTimings(fastTimings());
        QSignalSpy errors(&backend, &IWifiRtspThread::sgError);
        QList<QSize> sizes;
        QList<QSize> fullSizes;
        connect(&backend, &IWifiRtspThread::sgCameraFrame, &backend, [&](QImage f, QSize full) {
            sizes << f.size();
            fullSizes << full;
        });
        backend.openCamera();
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 1, 10000);
        QCOMPARE(errors.at(0).at(0).toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sizes.size() >= 10, 10000);
        QCOMPARE(sizes.last(), QSize(320, 240));

        // Shown smaller, the picture is made smaller, with the camera's size beside it;
        // a capture and a frozen picture (which may be zoomed into) stay whole.
        backend.setShownSize(QSize(160, 120));
        QTRY_VERIFY_WITH_TIMEOUT(sizes.last() == QSize(160, 120), 5000);
        QCOMPARE(fullSizes.last(), QSize(320, 240));
        QCOMPARE(backend.captureImage(IMAGE_PLAIN).size(), QSize(320, 240));
        backend.setRunFlag(false);
        QTRY_VERIFY_WITH_TIMEOUT(sizes.last() == QSize(320, 240), 5000);
        QCOMPARE(fullSizes.last(), QSize());
        backend.setShownSize(QSize());
        backend.setRunFlag(true);

        // Minimised: packets are read and dropped; restored: the picture is back, within
        // the source's one-second key-frame interval.
        backend.setLiveWanted(false);
        QTRY_VERIFY_WITH_TIMEOUT(backend.packetsDropped() >= 15, 5000);
        const int before = sizes.size();
        QTRY_VERIFY_WITH_TIMEOUT(backend.packetsDropped() >= 30, 5000);
        QCOMPARE(sizes.size(), before);
        backend.setLiveWanted(true);
        QTRY_VERIFY_WITH_TIMEOUT(sizes.size() > before, 5000);
        // The control link came up beside the stream.
        QTRY_VERIFY_WITH_TIMEOUT(backend.isLinkReady(), 5000);

        if (codec == "h264") {
            // The source comes back at another size: the reader reopens and follows it.
            stopSource();
            QVERIFY(startSource(codec, QSize(480, 272)));
            QTRY_VERIFY_WITH_TIMEOUT(sizes.last() == QSize(480, 272), 20000);
            QCOMPARE(errors.size(), 1);
        }
        // A source that stays dead: "no camera" once the reopen rule gives up, and the
        // log holds FFmpeg's own reason.
        const QtMessageHandler previous = qInstallMessageHandler(outputMessage);
        stopSource();
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 2, 15000);
        qInstallMessageHandler(previous);
        QCOMPARE(errors.last().at(0).toInt(), 1);
        QVERIFY(backend.wait(5000));
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QRegularExpression reason(
            QStringLiteral("Critical: ffmpeg: .*Connection to tcp://127\\.0\\.0\\.1:%1\\S* failed: Connection refused")
                .arg(m_rtspPort));
        QVERIFY(reason.match(QString::fromUtf8(log.readAll())).hasMatch());
    }
};

OCUMETRA_TEST_MAIN(TestWifiRtsp)
#include "tst_wifi_rtsp.moc"
