// Starts a simulated Wi-Fi document camera on 127.0.0.1: its control port and its
// RTSP test-pattern stream, for running the program without a camera.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "simcamera.h"

namespace {
int g_signalPipe[2] = {-1, -1};
// Only write() is safe in a signal handler; the event loop reads the other end.
void onSignal(int)
{
    const char c = 1;
    (void)::write(g_signalPipe[0], &c, 1);
}

// "WxH" with both sides from 16 to 8192; an empty size for anything else.
QSize parseSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return QSize();
    bool okW = false;
    bool okH = false;
    const int w = parts.at(0).toInt(&okW);
    const int h = parts.at(1).toInt(&okH);
    if (!okW || !okH || w < 16 || h < 16 || w > 8192 || h > 8192)
        return QSize();
    return QSize(w, h);
}
}

int main(int argc, char** argv)
{
    // The photos are painted pictures, but the camera has no window: it runs without a
    // display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated Wi-Fi document camera on 127.0.0.1");
    parser.addHelpOption();
    parser.addOption({"control-port", "Control port (default 5324).", "port", "5324"});
    parser.addOption({"rtsp-port", "RTSP port (default 8554).", "port", "8554"});
    parser.addOption({"codec", "h264 or mjpeg (default h264).", "codec", "h264"});
    parser.addOption({"size", "Stream size WxH (default 1280x720).", "size", "1280x720"});
    parser.addOption({"photo-size", "Photo size WxH (default: the stream size).", "size"});
    parser.addOption({"fault", "Control-port misbehaviour: " + SimCamera::faultNames().join(", ") + ".",
                      "name", "NoFault"});
    parser.process(app);

    SimCamera camera;
    bool known = false;
    camera.setFault(SimCamera::faultFromName(parser.value("fault"), &known));
    if (!known) {
        QTextStream(stderr) << "unknown fault: " << parser.value("fault") << "\n";
        return 1;
    }
    if (!camera.start(quint16(parser.value("control-port").toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value("control-port") << "\n";
        return 1;
    }
    const QSize streamSize = parseSize(parser.value("size"));
    const QSize photoSize = parser.isSet("photo-size") ? parseSize(parser.value("photo-size")) : streamSize;
    if (streamSize.isEmpty() || photoSize.isEmpty()) {
        QTextStream(stderr) << "sizes are given as WxH, for example 1280x720\n";
        return 1;
    }
    camera.setStreamSize(streamSize);
    camera.setPhotoSize(photoSize);
    QProcess rtsp;
    rtsp.setProcessChannelMode(QProcess::ForwardedChannels);
    rtsp.start("/usr/bin/python3",
               {QStringLiteral(OCUMETRA_SIMCAMERA_DIR "/rtspsource.py"), "--port", parser.value("rtsp-port"),
                "--codec", parser.value("codec"), "--width", QString::number(streamSize.width()),
                "--height", QString::number(streamSize.height())});
    if (!rtsp.waitForStarted()) {
        QTextStream(stderr) << "cannot start the RTSP source (/usr/bin/python3 with gi)\n";
        return 1;
    }
    QObject::connect(&rtsp, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &app,
                     [&app](int code) { app.exit(code == 0 ? 0 : 1); });
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }

    QTextStream(stdout) << "Simulated camera running. Start the program with:\n"
                        << "  OCUMETRA_RTSP_URL=rtsp://ruziz:ruziz@127.0.0.1:" << parser.value("rtsp-port")
                        << "/stream/main OCUMETRA_CAMERA_CONTROL_PORT=" << camera.port()
                        << " build/bin/ocumetra\n" << Qt::flush;
    const int result = app.exec();
    rtsp.terminate();
    if (!rtsp.waitForFinished(3000))
        rtsp.kill();
    return result;
}
