// torikago-generate: a stage pack made to order. From a seed and a difficulty band it
// writes a pack of stages that the solver has proved and rated, with the figures as
// comments; the same arguments give the same bytes on any machine and thread count.

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "generate/generator.h"
#include "host/posix/posix_storage.h"
#include "program_args.h"
#include "sources/abandoned_saves.h"
#include "stages/pack_text.h"

namespace {

using namespace torikago;

// Makes stage packs or joins catalogues, as the command line asks. parse_arguments runs the option
// loop, where take_own stores each value in Arguments, and then refuses combinations that do not
// fit together. main follows one of three routes: one seed through generate, a range of seeds
// through generate_seeds, or files through read_catalogues and merge_stages. The stages kept go
// through pack_text to write_output. Messages go to standard error, and the exit status tells a
// script how the run ended.
constexpr int kExitUsage = 2;
constexpr int kExitFewer = 3;
constexpr int kExitNothingLeft = 4;
constexpr int kExitOutputFailed = 5;

constexpr const char* kUsage =
    "usage: torikago-generate --seed S --band B --count N [--threads T] [--output FILE]\n"
    "                         [--method auto|random|climb] [--slack K] [--candidates C]\n"
    "       torikago-generate --seeds A-B --band B [--threads T] [--output FILE] [...]\n"
    "       torikago-generate --merge [--threads T] [--output FILE] CATALOGUE...\n"
    "       torikago-generate --help | --version\n"
    "Writes a stage pack of N stages (1 to 10) made from seed S (0 to 2^64-1), each proved\n"
    "and rated by the solver, to standard output or FILE. B is easy (6-14 moves), medium\n"
    "(15-24), hard (25-40, at least 30% dead ends), expert (41-60, at least 30%), or a range\n"
    "of fewest moves N-M, with a least dead-end share in percent as N-M/P. Each stage's\n"
    "target is its fewest moves plus K (default 0). At most C candidates are tried\n"
    "(default 20000); the output depends only on the arguments, never on T (default: one\n"
    "thread per processor). --method: each candidate made afresh at random, or climbing in\n"
    "single steps from a random stage; auto (the default) climbs for bands of 25 moves\n"
    "and more, where it keeps more stages a second.\n"
    "--seeds makes a catalogue of one stage per seed from A to B (a stage that repeats an\n"
    "earlier one, or a built-in stage, left out), in the stage-pack format without its limit\n"
    "of ten; --merge joins catalogues in the order given, the repeats left out, so that the\n"
    "merge of A-B's pieces in order is A-B's own catalogue byte for byte.\n"
    "A stage that --merge leaves out is named on standard error with the reason.\n"
    "exit status: 0, 2 bad arguments, 3 fewer stages than asked within C candidates (those\n"
    "found are written), 4 --merge left no stage, 5 the output could not be written\n";

// The whole text must be one number within lo to hi: "12x" fails because end stops before the x,
// and a number too large for T comes back as an error. The range is tested after out is written,
// so a refused value can stay in out; callers must stop on false. Callers with a 64-bit out name T
// themselves, as plain int bounds would make the deduction of T fail.
template <typename T>
bool parse_number(std::string_view text, T& out, T lo, T hi) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && out >= lo &&
         out <= hi;
}

// Filled by take_own while the options are read, then checked and completed by parse_arguments.
// Band and method are also kept as typed, because the heading of the output repeats them.
struct Arguments {
  apps::HelpOrVersion asked;
  bool seed_given = false;
  bool seeds_given = false, merge = false;
  std::uint64_t first_seed = 0, last_seed = 0;
  // Filled only for --merge, from the arguments that are not options.
  std::vector<std::string> catalogues;
  generate::Request request;
  std::string band, output, method = "auto";
};

// The program's own options' codes.
enum OwnOption {
  // The codes run from 1 to 10, clear of '?' (63), which getopt_long returns for an unknown option
  // or a missing value, so a fault cannot pass for one of these.
  kSeed = 1,
  kSeeds,
  kMerge,
  kBand,
  kCount,
  kThreads,
  kOutput,
  kMethod,
  kSlack,
  kCandidates,
};

// Takes one of the program's own options (or a shared one) with its value: "" when taken,
// why it is refused, or nothing when the code is none of them.
std::optional<std::string> take_own(int c, std::string_view value, Arguments& a) {
  // Numbers are checked here and go straight into the request. Band and method are only stored;
  // their words are checked after the loop.
  generate::Request& q = a.request;
  switch (c) {
    case kSeed:
      if (!parse_number<std::uint64_t>(value, q.seed, 0, UINT64_MAX)) {
        return "bad --seed " + std::string(value);
      }
      a.seed_given = true;
      return "";
    case kSeeds: {
      // Splits at the first dash and parses A before B, since A sets the bounds for B. With A =
      // 100, B may run from 100 to 1000099, which is a million seeds with both ends counted; "9-5"
      // is refused because 5 is below A.
      const std::size_t dash = value.find('-');
      if (dash == std::string_view::npos ||
          !parse_number<std::uint64_t>(value.substr(0, dash), a.first_seed, 0, UINT64_MAX) ||
          !parse_number<std::uint64_t>(value.substr(dash + 1), a.last_seed, a.first_seed,
                                       a.first_seed + 999'999)) {
        return "bad --seeds " + std::string(value) + " (A-B, at most a million seeds)";
      }
      a.seeds_given = true;
      return "";
    }
    case kMerge:
      a.merge = true;
      return "";
    case kBand:
      a.band = value;
      return "";
    case kCount:
      // Zero is refused, which leaves a count of 0 free to mean that --count was not given.
      if (!parse_number(value, q.count, 1, 10)) return "bad --count " + std::string(value);
      return "";
    case kThreads:
      if (!parse_number(value, q.threads, 1, 256)) return "bad --threads " + std::string(value);
      return "";
    case kOutput:
      // An empty name is refused because an empty output stands for standard output.
      if (value.empty()) return "--output needs a file name";
      a.output = value;
      return "";
    case kMethod:
      a.method = value;
      return "";
    case kSlack:
      if (!parse_number(value, q.slack, 0, 59)) return "bad --slack " + std::string(value);
      return "";
    case kCandidates:
      if (!parse_number<std::uint64_t>(value, q.most_candidates, 1, 100'000'000)) {
        return "bad --candidates " + std::string(value);
      }
      return "";
    default:
      // Help and version are tried last. A code nobody takes, '?' included, gives nothing, and the
      // caller reports the argument as unknown.
      if (a.asked.take(c)) return "";
      return std::nullopt;
  }
}

// Returns "" or why the arguments are bad. The checks after the loop depend on their order:
// --merge leaves first, as it alone accepts further arguments, and help and version leave before a
// seed, band or count is required.
std::string parse_arguments(int argc, char** argv, Arguments& a) {
  static const option kOptions[] = {
      {"seed", required_argument, nullptr, kSeed},
      {"seeds", required_argument, nullptr, kSeeds},
      {"merge", no_argument, nullptr, kMerge},
      {"band", required_argument, nullptr, kBand},
      {"count", required_argument, nullptr, kCount},
      {"threads", required_argument, nullptr, kThreads},
      {"output", required_argument, nullptr, kOutput},
      {"method", required_argument, nullptr, kMethod},
      {"slack", required_argument, nullptr, kSlack},
      {"candidates", required_argument, nullptr, kCandidates},
      apps::kHelpEntry,
      apps::kVersionEntry,
      {nullptr, 0, nullptr, 0},
  };
  generate::Request& q = a.request;
  // hardware_concurrency may return 0 when the number is not known, so at least one thread is
  // asked for. --threads overwrites this default in the loop below.
  q.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  q.count = 0;
  // Silences getopt's own message, so that main prints the only one.
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, argv, "", kOptions, nullptr);
    if (c == -1) break;
    // optarg is null for an option without a value, such as --merge, and a string_view must not be
    // built from a null pointer.
    const std::string_view value = optarg != nullptr ? optarg : "";
    // Three outcomes: an empty string means taken, other text is the reason for a refusal, and
    // nothing falls through to the unknown option message.
    if (auto why = take_own(c, value, a)) {
      if (!why->empty()) return *why;
      continue;
    }
    return std::string("unknown or incomplete option ") + argv[optind - 1];
  }
  if (a.merge) {
    // The options end before optind, so the rest are file names. Their order matters: of two equal
    // stages the earlier one stays.
    for (int i = optind; i < argc; ++i) a.catalogues.emplace_back(argv[i]);
    if (a.catalogues.empty()) return "--merge needs catalogues";
    if (a.seed_given || a.seeds_given || !a.band.empty()) return "--merge takes no seed or band";
    return {};
  }
  if (optind < argc) return std::string("unexpected argument ") + argv[optind];
  if (a.asked.help || a.asked.version) return {};
  if (a.seed_given && a.seeds_given) return "--seed and --seeds together";
  if (a.seeds_given) {
    if (a.request.count != 0) return "--seeds makes one stage per seed: no --count";
    // The count still had to be 0 above, so an explicit --count is caught. Setting it to 1 gives
    // one stage per seed and also passes the count check further down.
    a.request.count = 1;
  } else if (!a.seed_given) {
    return "--seed is needed";
  }
  if (a.band.empty()) return "--band is needed";
  const std::optional<generate::Band> band = generate::parse_band(a.band);
  if (!band) return "bad --band " + a.band + " (easy, medium, hard, expert or N-M[/P])";
  q.band = *band;
  if (q.count == 0) return "--count is needed";
  if (a.method == "auto") {
    q.method = generate::Method::kAuto;
  } else if (a.method == "climb") {
    q.method = generate::Method::kClimb;
  } else if (a.method == "random") {
    q.method = generate::Method::kRandom;
  } else {
    return "bad --method " + a.method + " (auto, random or climb)";
  }
  return {};
}

// Writes the bytes through an open stream; false on failure.
bool write_through(std::FILE* f, const std::string& text) {
  // The flush belongs to the test: fwrite may only fill the buffer, and a full disk would then
  // show up only when the bytes are pushed out.
  return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

// Writes the text to standard output or to the file, replaced whole; false on failure. A
// path that is no regular file, or a link (/dev/stdout, /dev/null, a pipe), is written
// through: replacing it would put a file in its place.
bool write_output(const std::string& output, const std::string& text) {
  if (output.empty()) return write_through(stdout, text);
  const std::filesystem::path path(output);
  std::error_code error;
  const std::filesystem::file_status link = std::filesystem::symlink_status(path, error);
  // symlink_status looks at the link itself, so even a link to a regular file is written through
  // and stays a link. A path that does not exist yet goes on to the replacement below.
  if (!error && std::filesystem::exists(link) && !std::filesystem::is_regular_file(link)) {
    std::FILE* f = std::fopen(output.c_str(), "wb");
    const bool ok = f != nullptr && write_through(f, text);
    // Closing can report a failed write too, so its result counts even after a good flush.
    if (f != nullptr && std::fclose(f) != 0) return false;
    if (ok) return true;
    std::fprintf(stderr, "torikago-generate: %s cannot be written\n", output.c_str());
    return false;
  }
  // The storage is opened on a folder and given a bare name: "out/a.stages" becomes "out" and
  // "a.stages", while "a.stages" alone uses the current folder.
  host::PosixStorage storage(path.has_parent_path() ? path.parent_path().string() : ".");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (storage.replace(path.filename().string(), std::span(bytes, text.size()))) return true;
  std::fprintf(stderr, "torikago-generate: %s cannot be written\n", output.c_str());
  return false;
}

// Where a stage given to --merge came from, for the message that leaves it out.
struct Origin {
  std::string file;
  std::size_t stage = 0;  // counted from 0 in its file
};

// Keeps the count from 0, so the third stage of a file is told as "stage 2".
std::string place(const Origin& o) {
  return o.file + ": stage " + std::to_string(o.stage);
}

// The stages of every catalogue, in order; "" or what is wrong with one.
std::string read_catalogues(const std::vector<std::string>& files, std::vector<stages::Stage>& out,
                            std::vector<Origin>& origins) {
  // Stops at the first file that fails and tells only its first problem. The lists may then hold
  // the stages of earlier files, so the caller must not use them after an error.
  for (const std::string& file : files) {
    const std::filesystem::path path(file);
    host::PosixStorage storage(path.has_parent_path() ? path.parent_path().string() : ".");
    const pc98::StoredFile stored = storage.read(path.filename().string(), 1u << 30);
    if (!stored.ok()) return file + ": cannot be read";
    const stages::ReadPack read = stages::read_catalogue_text(
        std::string_view(reinterpret_cast<const char*>(stored.bytes.data()), stored.bytes.size()));
    if (!read.ok()) return stages::describe(file, read.problems.front());
    out.insert(out.end(), read.pack.stages.begin(), read.pack.stages.end());
    // Grows in step with out, so that origins[i] always tells where out[i] came from. With files
    // of 3 and 2 stages, out[4] is stage 1 of the second file. main relies on this when it names
    // the stages left out.
    for (std::size_t k = 0; k < read.pack.stages.size(); ++k) origins.push_back({file, k});
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (const std::string error = parse_arguments(argc, argv, a); !error.empty()) {
    std::fprintf(stderr, "torikago-generate: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  // Help and version are answered before any file is touched.
  if (const auto status = a.asked.answer("torikago-generate", kUsage)) return *status;
  // A killed run's half-written output goes, even when this run ends before it writes.
  if (!a.output.empty()) {
    apps::SaveFolders saves;
    saves.outputs = {a.output};
    apps::remove_abandoned_saves(saves);
  }
  const generate::Request& q = a.request;
  if (a.merge || a.seeds_given) {
    std::vector<generate::Kept> kept;
    if (a.merge) {
      std::vector<stages::Stage> all;
      std::vector<Origin> origins;
      if (const std::string error = read_catalogues(a.catalogues, all, origins); !error.empty()) {
        std::fprintf(stderr, "torikago-generate: %s\n", error.c_str());
        return kExitUsage;
      }
      generate::Merged merged = generate::merge_stages(all, q.threads);
      // Both index and earlier are positions in the list given to merge_stages, so origins can
      // name either stage. A reason that comes with the dropped stage wins; otherwise it repeats
      // an earlier stage or a built-in one.
      for (const generate::Dropped& d : merged.dropped) {
        const std::string why =
            !d.why.empty()      ? d.why
            : d.repeats_earlier ? "the same puzzle as " + place(origins[d.earlier])
                                : "the same puzzle as built-in stage " + std::to_string(d.builtin);
        std::fprintf(stderr, "torikago-generate: %s left out: %s\n",
                     place(origins[d.index]).c_str(), why.c_str());
      }
      // Leaves before write_output, so an existing output file is not replaced by an empty
      // catalogue.
      if (merged.kept.empty()) {
        std::fprintf(stderr, "torikago-generate: no stage is left to write\n");
        return kExitNothingLeft;
      }
      kept = std::move(merged.kept);
    } else {
      kept = generate::generate_seeds(q, a.first_seed, a.last_seed, q.threads);
    }
    // No heading here: one that named the arguments would differ between a merge and a single run
    // over the same seeds, and the two must match byte for byte.
    return write_output(a.output, generate::pack_text(kept, "")) ? 0 : kExitOutputFailed;
  }
  const generate::Generated g = generate::generate(q);
  // Repeats the arguments that decide the stages, defaults included, so the pack can be made again
  // from its first line. The thread count is left out, since the same stages must give the same
  // bytes on any number of threads.
  const std::string heading = "; torikago-generate --seed " + std::to_string(q.seed) + " --band " +
                              a.band + " --count " + std::to_string(q.count) + " --method " +
                              a.method + " --slack " + std::to_string(q.slack) + " --candidates " +
                              std::to_string(q.most_candidates) + "\n";
  const int kept = static_cast<int>(g.kept.size());
  if (kept < q.count) {
    std::fprintf(stderr, "torikago-generate: %d of %d stages within %llu candidates\n", kept,
                 q.count, static_cast<unsigned long long>(q.most_candidates));
  }
  // With no stage found nothing is written, and an existing file stays as it was. A failed write
  // is reported ahead of a shortage: 4 stages of 6 give status 3 once written, but 5 if the write
  // fails.
  if (kept > 0 && !write_output(a.output, generate::pack_text(g.kept, heading))) {
    return kExitOutputFailed;
  }
  return kept < q.count ? kExitFewer : 0;
}
