// Memory-card file system: format an 8 MB card, write and read back 1 MiB,
// list a folder of 500 entries (on an image file in a temporary folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/mc/card.h"
#include "platform/host/mc/card_format.h"

namespace {

// Creates a card image file in a temporary folder, with or without ECC as asked, opens it from the
// host, and mounts it; none of the results are checked. The destructor releases the card before
// removing the file and the folder.
struct TempCard {
  std::string dir, path;
  std::unique_ptr<mcfs::Card> card;

  explicit TempCard(bool ecc = true) {
    char pattern[] = "/tmp/varrow-mcbench-XXXXXX";
    dir = mkdtemp(pattern);
    path = dir + "/card.ps2";
    mcfs::createCardFile(path, ecc);
    int error = 0;
    std::unique_ptr<mcfs::CardImage> image;
    mcfs::CardImage::open(mcfs::openHostImage(path, false, &error), &image);
    mcfs::Card::mount(std::move(image), &card);
  }
  ~TempCard() {
    card.reset();
    unlink(path.c_str());
    rmdir(dir.c_str());
  }
};

void BM_Format8MB(benchmark::State& state) {
  TempCard t;
  int error = 0;
  // A second host handle on the same image file is used for formatting, while t keeps its mounted
  // card.
  auto store = mcfs::openHostImage(t.path, false, &error);
  for (auto _ : state) {
    // The argument selects formatImage's flag: Arg(1) passes true and Arg(0) passes false, so both
    // variants are timed.
    if (mcfs::formatImage(*store, state.range(0) != 0) < 0) state.SkipWithError("format failed");
  }
}
BENCHMARK(BM_Format8MB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WriteRead1MiB(benchmark::State& state) {
  // The same argument chooses whether the card is created with ECC.
  TempCard t(state.range(0) != 0);
  std::vector<uint8_t> data(1 << 20), back(1 << 20);
  // The bytes follow (i * 31 + 7) truncated to 8 bits, so a shifted or misplaced block cannot
  // compare equal.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 7);
  for (auto _ : state) {
    std::shared_ptr<mcfs::OpenNode> node;
    // Each pass truncates the file, so every write starts from an empty file at offset 0.
    t.card->open("/file.bin", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, &node);
    int w = t.card->write(*node, 0, data.data(), static_cast<uint32_t>(data.size()));
    t.card->close(*node);
    t.card->open("/file.bin", FIO_O_RDONLY, &node);
    int r = t.card->read(*node, 0, back.data(), static_cast<uint32_t>(back.size()));
    t.card->close(*node);
    // The round trip fails if either count is not 1 MiB or if the bytes read back differ from
    // those written.
    if (w != (1 << 20) || r != (1 << 20) || back != data) state.SkipWithError("round trip failed");
  }
}
BENCHMARK(BM_WriteRead1MiB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_List500(benchmark::State& state) {
  TempCard t;
  t.card->mkdir("/DIR");
  for (int i = 0; i < 500; ++i) {
    std::shared_ptr<mcfs::OpenNode> node;
    t.card->open("/DIR/entry" + std::to_string(i), FIO_O_WRONLY | FIO_O_CREAT, &node);
    t.card->close(*node);
  }
  std::vector<mcfs::Listed> list;
  for (auto _ : state) {
    t.card->listDir("/DIR", &list);
    // 502 entries are expected: the 500 files created plus two more.
    if (list.size() != 502) state.SkipWithError("listing incomplete");
  }
}
BENCHMARK(BM_List500)->Unit(benchmark::kMillisecond);

}  // namespace
