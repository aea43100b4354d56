#include "camerarig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "iapplication.h"
#include "iglobal.h"
#include "rtspsource.h"

CameraRig::~CameraRig()
{
    stop();
}

bool CameraRig::start(const QSize& streamSize, int lifetime, const QString& pattern)
{
    if (!m_control.start())
        return false;
    m_control.setStreamSize(streamSize);
    qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(m_control.port()));
    m_source = new QProcess;
    const quint16 rtspPort = RtspSource::start(
        m_source, 0,
        {QStringLiteral("--width"), QString::number(streamSize.width()), QStringLiteral("--height"),
         QString::number(streamSize.height()), QStringLiteral("--pattern"), pattern,
         QStringLiteral("--lifetime"), QString::number(lifetime)});
    if (rtspPort == 0)
        return false;
    g_rtsp_url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(rtspPort);
    m_described.reset(new QTcpSocket);
    m_described->connectToHost(QStringLiteral("127.0.0.1"), rtspPort);
    m_described->write(QStringLiteral("DESCRIBE rtsp://127.0.0.1:%1/stream/main RTSP/1.0\r\nCSeq: 1\r\n"
                                      "Accept: application/sdp\r\n\r\n")
                           .arg(rtspPort)
                           .toLatin1());
    return QTest::qWaitFor([this] { return m_described->canReadLine(); }, 30000)
           && m_described->readLine().startsWith("RTSP/1.0 200");
}

void CameraRig::stop()
{
    m_described.reset();
    if (m_source) {
        m_source->kill();
        m_source->waitForFinished(5000);
        delete m_source;
        m_source = nullptr;
    }
    m_control.stop();
}

int runInsideApplication(const std::function<int()>& tests)
{
    auto* app = qobject_cast<IApplication*>(qApp);
    if (!app)
        return -1;
    // Closing the main window must not end the loop the tests run in.
    app->setQuitOnLastWindowClosed(false);

    // exec gives the camera 1000 ms, in the main loop, before deciding whether to run;
    // the tests start once that decision is certainly made.
    int result = -1;
    QElapsedTimer sinceWindow;
    auto* poll = new QTimer(app);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, app, [&] {
        if (!app->mainFrame())
            return;
        if (!sinceWindow.isValid())
            sinceWindow.start();
        if (sinceWindow.elapsed() < 1500)
            return;
        poll->stop();
        result = tests();
        QApplication::quit();
    });
    poll->start();
    app->exec();
    return result;
}

bool waitForStillPicture(const std::function<qint64()>& picture, int timeout)
{
    qint64 last = picture();
    QElapsedTimer still;
    still.start();
    return QTest::qWaitFor(
        [&] {
            if (picture() != last) {
                last = picture();
                still.start();
            }
            return still.elapsed() >= 500;
        },
        timeout);
}
