// The whole program with the simulated Wi-Fi camera and the virtual USB camera, as a
// user runs it: its CPU while
// the picture is shown and while the window is minimised, beside a bare decode of the
// same stream (ffmpeg -threads 1 -f null) measured over the same seconds, its memory,
// and the time from start to the first picture beside ffplay's.
//
// Runs on an X server with a window manager, and measures another build's program when
// OCUMETRA_BENCH_PROGRAM names it:
//   tests/support/xserver-run.sh --wm -- build/bin/bench_liveprogram
// Each row's "load" is the machine's one-minute load average during it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

#ifdef OCUMETRA_BENCH_USB
#include "usbcameratest.h"
#endif

namespace {

constexpr int kSeconds = 8;
constexpr int kRounds = 2;

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// CPU seconds of a running process, all its threads.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double rssMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// A pixel above the screen's centre: the test pattern puts its green bar there, in the
// program's maximised window as in ffplay's full-screen one. The centre itself is under
// the program's zoom notice for its first second.
struct Screen
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ~Screen() { xcb_disconnect(connection); }
    bool ok() const { return !xcb_connection_has_error(connection); }
    bool probeIsGreen()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        auto* reply = xcb_get_image_reply(connection,
                                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                        int16_t(screen->width_in_pixels / 2),
                                                        int16_t(screen->height_in_pixels * 35 / 100), 1, 1, ~0u),
                                          nullptr);
        if (!reply)
            return false;
        const uint8_t* bgrx = xcb_get_image_data(reply);
        const bool green = xcb_get_image_data_length(reply) >= 3 && bgrx[1] > 150 && bgrx[0] < 100 && bgrx[2] < 100;
        free(reply);
        return green;
    }
    // Milliseconds from now until the pixel turns green; -1 after 30 s.
    qint64 msUntilGreen(const QElapsedTimer& since)
    {
        while (since.elapsed() < 30000) {
            if (probeIsGreen())
                return since.elapsed();
            QThread::msleep(5);
        }
        return -1;
    }
};

struct Camera
{
    QProcess process;
    QString url;
    quint16 controlPort = 0;
    bool start(const QString& codec, const QString& size)
    {
        controlPort = freePort();
        const quint16 rtspPort = freePort();
        process.start(QCoreApplication::applicationDirPath() + "/ocumetra-simcamera",
                      {"--control-port", QString::number(controlPort), "--rtsp-port", QString::number(rtspPort),
                       "--codec", codec, "--size", size});
        url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(rtspPort);
        // The RTSP server prints its address once it listens.
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (t.elapsed() < 15000 && !out.contains("rtsp://")) {
            process.waitForReadyRead(200);
            out += process.readAll();
        }
        return out.contains("rtsp://");
    }
    ~Camera()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
};

struct Program
{
    QTemporaryDir home;
    QProcess process;
    QString window;
    void start(const Camera& camera, const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        // Its own single-instance lock: another copy running elsewhere must not take over.
        QDir(home.path()).mkdir("run");
        QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        env.insert("OCUMETRA_RTSP_URL", camera.url);
        env.insert("OCUMETRA_CAMERA_CONTROL_PORT", QString::number(camera.controlPort));
        process.setProcessEnvironment(env);
        process.setProgram(qEnvironmentVariable("OCUMETRA_BENCH_PROGRAM",
                                                QCoreApplication::applicationDirPath() + "/ocumetra"));
        process.start();
    }
    qint64 pid() const { return process.processId(); }
    bool findWindow()
    {
        window = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid())}).split('\n').value(0);
        return !window.isEmpty();
    }
    bool waitForWindow()
    {
        QElapsedTimer clock;
        clock.start();
        while (!findWindow() && clock.elapsed() < 30000)
            QThread::msleep(100);
        return !window.isEmpty();
    }
    ~Program()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
    }
};

// The bare decode of the stream, running while the program is measured.
struct BareDecode
{
    QProcess process;
    void start(const QString& url)
    {
        process.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-threads", "1", "-rtsp_transport", "udp", "-i",
                                 url, "-f", "null", "-"});
    }
    void start(const QStringList& input, const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.start("ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-threads", "1"} + input
                                    + QStringList{"-f", "null", "-"});
    }
    ~BareDecode()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// The virtual USB camera, preloaded into the program and into the bare decode.
QProcessEnvironment usbCamera(const QString& home)
{
    QProcessEnvironment env;
#ifdef OCUMETRA_BENCH_USB
    if (!UsbCameraTest::writeSysfs(home + "/sys", UsbCameraTest::node(), "f0c4", "0101"))
        return env;
    env.insert("LD_PRELOAD", OCUMETRA_VCAM_LIBRARY);
    env.insert("OCUMETRA_EXTRA_CAMERAS", UsbCameraTest::node());
    env.insert("OCUMETRA_SYSFS_ROOT", home + "/sys");
    env.insert("OCUMETRA_RTSP_URL", "");
#else
    Q_UNUSED(home)
#endif
    return env;
}

// range(0): 0 H.264 1920x1080, 1 H.264 3840x2160, 2 MJPEG 1920x1080 from the simulated
// Wi-Fi camera; 3 the virtual USB camera's MJPEG 1920x1080.
void BM_LiveProgram(benchmark::State& state)
{
    static const char* const codecs[] = {"h264", "h264", "mjpeg"};
    static const char* const sizes[] = {"1920x1080", "3840x2160", "1920x1080"};
    const bool usb = state.range(0) == 3;
    Screen screen;
    Camera camera;
    if (!screen.ok() || (!usb && !camera.start(codecs[state.range(0)], sizes[state.range(0)]))) {
        state.SkipWithError("no X server or no simulated camera");
        return;
    }
    for (auto _ : state) {
        Program program;
        const QProcessEnvironment usbEnv = usb ? usbCamera(program.home.path()) : QProcessEnvironment();
        if (usb && usbEnv.isEmpty()) {
            state.SkipWithError("no virtual USB camera in this build");
            return;
        }
        program.start(camera, usbEnv);
        QElapsedTimer clock;
        clock.start();
        const bool showing = usb ? program.waitForWindow() : screen.msUntilGreen(clock) >= 0 && program.findWindow();
        if (!showing) {
            const bool running = program.process.state() == QProcess::Running;
            state.SkipWithError(running && program.findWindow() ? "the program's window shows no picture"
                                : running                      ? "the program shows no window"
                                                               : "the program ended");
            return;
        }
        BareDecode bare;
        if (usb) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(usbEnv);
            bare.start({"-f", "v4l2", "-input_format", "mjpeg", "-video_size", "1920x1080", "-i", "/dev/video63"}, env);
        } else {
            bare.start(camera.url);
        }
        spin(3000); // past the decoder's opening and probing
        double shown = 0, decode = 0, minimised = 0, load = 0, rss = 0, rssMax = 0;
        for (int round = 0; round < kRounds; ++round) {
            xdotool({"windowactivate", program.window});
            spin(1500);
            const double p0 = cpuSeconds(program.pid()), d0 = cpuSeconds(bare.process.processId());
            spin(kSeconds * 1000);
            shown += cpuSeconds(program.pid()) - p0;
            decode += cpuSeconds(bare.process.processId()) - d0;
            rss = rssMegabytes(program.pid());
            rssMax = std::max(rssMax, rss);
            xdotool({"windowminimize", program.window});
            spin(1500);
            const double m0 = cpuSeconds(program.pid());
            load += loadAverage();
            spin(kSeconds * 1000);
            minimised += cpuSeconds(program.pid()) - m0;
        }
        const double seconds = double(kSeconds * kRounds);
        state.counters["shown_cpu_s_per_s"] = shown / seconds;
        state.counters["decode_cpu_s_per_s"] = decode / seconds;
        state.counters["overhead_cpu_s_per_s"] = (shown - decode) / seconds;
        state.counters["x_decode"] = decode > 0 ? shown / decode : 0;
        state.counters["minimised_cpu_s_per_s"] = minimised / seconds;
        state.counters["rss_mb"] = rss;
        state.counters["rss_mb_max"] = rssMax;
        state.counters["load"] = load / kRounds;
    }
}

// Start to first picture, the program against ffplay on the same stream, in turns.
void BM_FirstPicture(benchmark::State& state)
{
    Screen screen;
    Camera camera;
    if (!screen.ok() || !camera.start("h264", "1920x1080")) {
        state.SkipWithError("no X server or no simulated camera");
        return;
    }
    double ours = 0, theirs = 0, load = 0;
    int runs = 0;
    for (auto _ : state) {
        {
            Program program;
            QElapsedTimer clock;
            clock.start();
            program.start(camera);
            ours += double(screen.msUntilGreen(clock));
        }
        spin(1000);
        {
            QProcess ffplay;
            QElapsedTimer clock;
            clock.start();
            ffplay.start("ffplay", {"-loglevel", "error", "-rtsp_transport", "udp", "-fs", "-an", camera.url});
            theirs += double(screen.msUntilGreen(clock));
            ffplay.kill();
            ffplay.waitForFinished(5000);
        }
        spin(1000);
        load += loadAverage();
        ++runs;
    }
    state.counters["program_ms"] = ours / runs;
    state.counters["ffplay_ms"] = theirs / runs;
    state.counters["x_ffplay"] = theirs > 0 ? ours / theirs : 0;
    state.counters["load"] = load / runs;
}

} // namespace

BENCHMARK(BM_LiveProgram)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FirstPicture)->Iterations(4)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
