// Reading and writing many keys of one INI file, as a memory backup does
// (32768 keys in one section): every key written with its own call (each
// reaches the disk before the call returns), the same keys written in one
// update, and every key read back with its own call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/IniFile.h"

namespace {

namespace fs = std::filesystem;

std::string Key(int i) { return "Addr" + std::to_string(i); }

struct TempIni {
    fs::path dir;
    std::string path;
    TempIni() {
        std::string tmpl = (fs::temp_directory_path() / "kavro-inibench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / "Backup.ini").string();
    }
    ~TempIni() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void WriteAll(const std::string& path, int n) {
    platform::IniFile ini(path);
    for (int i = 0; i < n; ++i) ini.WriteInteger("Memory", Key(i), i & 0xFF);
}

void BM_WriteKeysOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TempIni t;
        WriteAll(t.path, n);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_WriteKeysInOneUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TempIni t;
        platform::IniFile ini(t.path);
        ini.Update([n](platform::IniFile& f) {
            for (int i = 0; i < n; ++i) f.WriteInteger("Memory", Key(i), i & 0xFF);
        });
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadKeysOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TempIni t;
    platform::IniFile(t.path).Update([n](platform::IniFile& f) {
        for (int i = 0; i < n; ++i) f.WriteInteger("Memory", Key(i), i & 0xFF);
    });
    for (auto _ : state) {
        platform::IniFile ini(t.path);
        long sum = 0;
        for (int i = 0; i < n; ++i) sum += ini.ReadInteger("Memory", Key(i), 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_WriteKeysOneByOne)->Arg(4096)->Arg(32768)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteKeysInOneUpdate)->Arg(4096)->Arg(32768)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKeysOneByOne)->Arg(4096)->Arg(32768)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
