// The control-only Wi-Fi back end against the simulated camera: bind, settings, photos
// and a dropped link.

#include <QtTest>

#include "ffmpeg/wifirtsp/iwifisocketthread.h"
#include "opencv/iopencvapi.h"
#include "icamera.h"
#include "iglobal.h"
#include "simcamera.h"
#include "testenv.h"

namespace {
QByteArray command(IWifiProtocol::TCPCMD cmd, const QVariant& payload = QVariant())
{
    return IWifiProtocol::packet(QByteArray(), cmd, payload);
}

// Photos arrive on the socket thread: collected here through a queued connection.
struct PhotoCollector : QObject
{
    QList<QImage> photos;
    explicit PhotoCollector(QObject* source)
    {
        if (auto* wifi = qobject_cast<IWifiSocketThread*>(source))
            connect(wifi, &IWifiSocketThread::sgCaptureImage, this, [this](const QImage& i) { photos << i; },
                    Qt::QueuedConnection);
        else if (auto* camera = qobject_cast<ICamera*>(source))
            connect(camera, &ICamera::sgCaptureImage, this, [this](const QImage& i) { photos << i; },
                    Qt::QueuedConnection);
    }
};

IWifiLinkTimings quickTimings()
{
    IWifiLinkTimings t;
    t.connectMs = 2000;
    t.reconnectMinMs = 100;
    t.reconnectMaxMs = 400;
    return t;
}
}

class TestWifiSocket : public QObject
{
    Q_OBJECT

    SimCamera* m_camera = nullptr;

    void pointAt(quint16 port) { qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(port)); }

private slots:
    void init()
    {
        g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:1/stream/main");
        m_camera = new SimCamera;
        QVERIFY(m_camera->start());
        pointAt(m_camera->port());
    }
    void cleanup()
    {
        delete m_camera;
        m_camera = nullptr;
    }

    // Construction alone connects and binds; the parameter exchange follows the bind,
    // and "opened" is reported only once the camera has answered.
    void bindsAndReadsParameters()
    {
        IWifiSocketThread wifi(nullptr, quickTimings());
        QSignalSpy errors(&wifi, &IWifiSocketThread::sgError);
        wifi.openCamera();
        QTRY_VERIFY(wifi.isBound());
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 0);
        QTRY_VERIFY(m_camera->commands().contains(command(IWifiProtocol::QueryImageQuality)));
        const QList<QByteArray> sent = m_camera->commands();
        QCOMPARE(sent.mid(1, 2), (QList<QByteArray>{command(IWifiProtocol::QueryEncode),
                                                    command(IWifiProtocol::QueryDefaultImageQuality)}));
        const QByteArray defaults = m_camera->imageQualityDefaults();
        const QByteArray current = m_camera->imageQuality();
        QTRY_COMPARE(wifi.brightness().toInt(), int(uchar(current.at(0))));
        const CameraParameterData p = wifi.cameraParameter();
        QCOMPARE(p.brightness.defaultValue.toInt(), int(uchar(defaults.at(0))));
        QCOMPARE(p.saturation.currentValue.toInt(), int(uchar(current.at(1))));
        QCOMPARE(p.contrast.currentValue.toInt(), int(uchar(current.at(2))));
        // Nothing is written to the camera that the user did not ask for.
        QVERIFY(!m_camera->commands().contains(command(IWifiProtocol::SetImageQuality, current)));
        for (const QByteArray& c : m_camera->commands())
            QVERIFY(!c.startsWith(command(IWifiProtocol::SetImageQuality).left(4)));
    }

    void settingsGoOutOnTopOfTheCamerasValues()
    {
        IWifiSocketThread wifi(nullptr, quickTimings());
        QTRY_VERIFY(wifi.isBound());
        QTRY_VERIFY(wifi.contrast().toInt() != 0);
        const QByteArray before = m_camera->imageQuality();
        wifi.setContrast(77);
        QTRY_COMPARE(int(uchar(m_camera->imageQuality().at(2))), 77);
        QCOMPARE(m_camera->imageQuality().left(2), before.left(2));
        QCOMPARE(wifi.contrast().toInt(), 77);

        // Sizes this camera does not offer are refused, never sent as index 0.
        QSignalSpy errors(&wifi, &IWifiSocketThread::sgError);
        m_camera->clearCommands();
        wifi.setResolution(QSizeF(3264, 2448));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 2);
        wifi.setResolution(QSizeF(1280, 720));
        QTRY_COMPARE(m_camera->resolutionIndex(), 5);
        QCOMPARE(wifi.resolution().toSizeF(), QSizeF(1280, 720));
        for (const QByteArray& c : m_camera->commands())
            QVERIFY(!c.endsWith(QByteArray::fromHex("0000")) || !c.contains(QByteArray::fromHex("1e00")));
    }

    void photosAreFiltered()
    {
        IWifiSocketThread wifi(nullptr, quickTimings());
        QTRY_VERIFY(wifi.isBound());
        QTRY_VERIFY(wifi.contrast().toInt() != 0); // the parameter exchange is over
        PhotoCollector photos(&wifi);
        m_camera->setPhotoSize(QSize(320, 240));
        wifi.setCaptureFalg(IMAGE_GRAYSCALE);
        QTRY_COMPARE_WITH_TIMEOUT(photos.photos.size(), 1, 10000);
        const QImage photo = photos.photos.at(0);
        QCOMPARE(photo.size(), QSize(320, 240));
        const QColor c = photo.pixelColor(100, 100);
        QVERIFY(c.red() == c.green() && c.green() == c.blue());
        QVERIFY(wifi.captureImage(IMAGE_PLAIN).isNull());
    }

    // A dropped link is rebuilt and bound again.
    void droppedLinkRebinds()
    {
        IWifiSocketThread wifi(nullptr, quickTimings());
        QTRY_VERIFY(wifi.isBound());
        const quint16 port = m_camera->port();
        m_camera->stop();
        QTRY_VERIFY(!wifi.isBound());
        QVERIFY(m_camera->start(port));
        QTRY_VERIFY_WITH_TIMEOUT(wifi.isBound(), 10000);
        QVERIFY(m_camera->connectionCount() >= 1);
    }

    // No camera: nothing reported as opened, a photo request is refused at once and
    // nothing is sent.
    void withoutCameraNothingIsClaimed()
    {
        const quint16 port = m_camera->port();
        m_camera->stop();
        pointAt(port);
        IWifiSocketThread wifi(nullptr, quickTimings());
        QSignalSpy errors(&wifi, &IWifiSocketThread::sgError);
        QSignalSpy photos(&wifi, &IWifiSocketThread::sgCaptureImage);
        wifi.openCamera();
        QTest::qWait(800);
        for (const QList<QVariant>& e : errors)
            QVERIFY(e.at(0).toInt() != 0);
        wifi.setCaptureFalg(IMAGE_PLAIN);
        QCOMPARE(photos.count(), 1);
        QVERIFY(photos.at(0).at(0).value<QImage>().isNull());
        QCOMPARE(m_camera->commands().size(), 0);
    }

    void resolutionTableAndFilters()
    {
        IWifiSocketThread wifi(nullptr, quickTimings());
        QCOMPARE(wifi.supportResolution().last(), QSizeF(3264, 2440));
        QCOMPARE(wifi.cmdToResolution(QByteArray::fromHex("0a")).toSizeF(), QSizeF(3264, 2440));
        QCOMPARE(wifi.resolutionToCmd(QSizeF(3264, 2440)), QByteArray::fromHex("0a"));
        QVERIFY(wifi.resolutionToCmd(QSizeF(3264, 2448)).isEmpty());
        QImage colour(8, 8, QImage::Format_RGB32);
        colour.fill(QColor(200, 40, 10));
        const cv::Mat mat = IOpencvApi::cvImage2Mat(colour);
        QCOMPARE(wifi.filterImage(ImageType(7), mat).pixelColor(1, 1), QColor(200, 40, 10));
        QCOMPARE(wifi.filterImage(IMAGE_PLAIN, mat).pixelColor(1, 1), QColor(200, 40, 10));
        const QColor grey = wifi.filterImage(IMAGE_GRAYSCALE, mat).pixelColor(1, 1);
        QVERIFY(grey.red() == grey.green());
    }

    // The camera manager hands out the back end wired to its own signals.
    void createdThroughTheCameraManager()
    {
        IWifiSocketThread* wifi = ICamera::instance()->createWifiSocketThread();
        PhotoCollector photos(ICamera::instance());
        QTRY_VERIFY(wifi->isBound());
        QTRY_VERIFY(wifi->contrast().toInt() != 0);
        wifi->setCaptureFalg(IMAGE_PLAIN);
        QTRY_COMPARE_WITH_TIMEOUT(photos.photos.size(), 1, 10000);
        QVERIFY(!photos.photos.at(0).isNull());
        delete wifi;
    }
};

OCUMETRA_TEST_MAIN(TestWifiSocket)
#include "tst_wifisocket.moc"
