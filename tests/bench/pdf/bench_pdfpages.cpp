// Milliseconds per PDF page drawn the way the PDF views draw them, at the full
// page's width (half of a 1280 px window and the whole window) and the preview's.
#include "MediaSamples.h"
#include "student/media/PdfPageImages.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QString &samplePath()
{
    static QString path;
    return path;
}

void renderPage(benchmark::State &state)
{
    const int width = int(state.range(0));
    int page = 0;
    for (auto _ : state) {
        QImage image = PdfPageImages::render(samplePath(), page, width);
        benchmark::DoNotOptimize(image);
        page = (page + 1) % 100;
    }
}
BENCHMARK(renderPage)->Arg(640)->Arg(1280)->Arg(960)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    samplePath() = dir.filePath(QStringLiteral("hundred.pdf"));
    if (!samples::writePdf(samplePath(), 100))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
