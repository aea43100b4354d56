// The Wi-Fi camera's RTSP path on 127.0.0.1 at 1920x1080, 30 fps, H.264: decoding and
// conversion CPU per frame beside the ffmpeg command line on the same stream, the
// delay from a packet's arrival to its frame's emission, and how long the picture takes
// to come back after the stream stalls.
//
// Needs /usr/bin/python3 with GStreamer's RTSP server and the ffmpeg command
// (scripts/install-deps.sh).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>


#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "ffmpeg/wifirtsp/iwifirtspthread.h"
#include "iglobal.h"
#include "processcpu.h"

namespace {

constexpr int kSeconds = 10;

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The test-pattern source, alive for the whole run.
struct Source
{
    QProcess process;
    QString url;
    bool start()
    {
        const quint16 port = freePort();
        process.start("/usr/bin/python3",
                      {QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../tests/simcamera/rtspsource.py", "--port",
                       QString::number(port), "--width", "1920", "--height", "1080", "--fps", "30",
                       "--pattern", "ball", "--lifetime", "180", "--stall-control"});
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
            return false;
        url = QStringLiteral("rtsp://ruziz:ruziz@127.0.0.1:%1/stream/main").arg(port);
        return true;
    }
    ~Source()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

Source* g_source = nullptr;

void BM_WifiRtspReader(benchmark::State& state)
{
    g_rtsp_url = g_source->url;
    // The control link has nobody to talk to here; its retries cost nothing measurable.
    qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(freePort()));
    for (auto _ : state) {
        IWifiRtspThread backend;
        std::atomic<int> frames{0};
        std::mutex lock;
        std::vector<qint64> delays;
        double cpuStart = 0;
        QObject::connect(&backend, &IWifiRtspThread::sgCameraFrame, &backend, [&](const QImage&) {
            if (frames.fetch_add(1) == 0)
                cpuStart = benchcpu::processCpuSeconds(); // opening and probing are not per-frame work
            std::lock_guard<std::mutex> g(lock);
            delays.push_back(backend.lastFrameLatencyUs());
        }, Qt::DirectConnection);
        backend.openCamera();
        QElapsedTimer clock;
        clock.start();
        while (frames.load() == 0 && clock.elapsed() < 10000)
            spin(10);
        spin(kSeconds * 1000);
        const double cpu = benchcpu::processCpuSeconds() - cpuStart;
        const int n = frames.load() - 1;
        backend.closeCamera();
        std::lock_guard<std::mutex> g(lock);
        std::sort(delays.begin(), delays.end());
        state.counters["frames"] = n;
        state.counters["cpu_ms_per_frame"] = n > 0 ? cpu * 1000.0 / n : 0;
        state.counters["delay_us_median"] = delays.empty() ? 0 : double(delays[delays.size() / 2]);
        state.counters["delay_us_p99"] = delays.empty() ? 0 : double(delays[delays.size() * 99 / 100]);
        state.counters["delay_us_max"] = delays.empty() ? 0 : double(delays.back());
    }
}

// arg 0: decoding only (the reference); arg 1: also converting to BGRA as our reader does.
void BM_FfmpegCommandLine(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess ffmpeg;
        const double cpuStart = benchcpu::childrenCpuSeconds();
        QStringList args = {"-nostdin", "-hide_banner", "-rtsp_transport", "udp", "-i", g_source->url,
                            "-t", QString::number(kSeconds)};
        if (state.range(0) == 1)
            args << "-sws_flags" << "bicubic" << "-pix_fmt" << "bgra";
        ffmpeg.start("ffmpeg", args << "-f" << "null" << "-");
        if (!ffmpeg.waitForStarted(5000) || !ffmpeg.waitForFinished((kSeconds + 20) * 1000)) {
            state.SkipWithError("ffmpeg did not run");
            return;
        }
        const double cpu = benchcpu::childrenCpuSeconds() - cpuStart;
        const QString log = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
        const auto matches = QRegularExpression("frame=\\s*(\\d+)").globalMatch(log);
        int n = 0;
        for (auto it = matches; it.hasNext();)
            n = it.next().captured(1).toInt();
        state.counters["frames"] = n;
        // Includes opening and probing, which our reader's figure leaves out.
        state.counters["cpu_ms_per_frame"] = n > 0 ? cpu * 1000.0 / n : 0;
    }
}

// The source stops sending on the open session, which stays open; measured is the gap in
// the picture: from the last frame before the stall to the first one after it, with the
// program's own timings (goal: under 7 s on loopback). Frames already past the source's
// valve still arrive after the command, so the gap, not the command, marks the stall.
void BM_WifiRtspStall(benchmark::State& state)
{
    g_rtsp_url = g_source->url;
    qputenv("OCUMETRA_CAMERA_CONTROL_PORT", QByteArray::number(freePort()));
    IWifiRtspThread backend;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> lastFrameMs{-1};
    std::atomic<qint64> gapMs{0};
    QObject::connect(&backend, &IWifiRtspThread::sgCameraFrame, &backend, [&](const QImage&) {
        const qint64 now = clock.elapsed();
        const qint64 last = lastFrameMs.exchange(now);
        if (last >= 0 && now - last > gapMs.load())
            gapMs = now - last;
    }, Qt::DirectConnection);
    backend.openCamera();
    while (lastFrameMs.load() < 0 && clock.elapsed() < 10000)
        spin(10);
    spin(2000);
    double total = 0;
    double worst = 0;
    int stalls = 0;
    for (auto _ : state) {
        gapMs = 0;
        g_source->process.write("stall\n");
        const qint64 stalledAt = clock.elapsed();
        while (gapMs.load() < 1000 && clock.elapsed() < stalledAt + 30000)
            spin(5);
        const double gap = double(gapMs.load());
        total += gap;
        worst = std::max(worst, gap);
        ++stalls;
        spin(2000);
    }
    backend.closeCamera();
    state.counters["stall_gap_ms_mean"] = stalls > 0 ? total / stalls : 0;
    state.counters["stall_gap_ms_max"] = worst;
}

BENCHMARK(BM_WifiRtspReader)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WifiRtspStall)->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_FfmpegCommandLine)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Source source;
    if (!source.start()) {
        fprintf(stderr, "cannot start the RTSP source\n");
        return 1;
    }
    g_source = &source;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_source = nullptr;
    return 0;
}
