// The real petaltown-server under load: 64 clients at once, each with its own account and its own keep-alive
// connection, each uploading two of its documents and fetching them back, again and again. Reports requests per
// second and the latency percentiles over every request of the run, and fails when any fetch shows a document that is
// not the account's own latest one (lost, stale, torn or another account's).

#include "ServerProcess.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Every client runs in a thread of its own, so this is also the number of threads sending requests
// at the same time.
constexpr int kClients = 64;
constexpr int kRoundsPerIteration = 5;
// 64 accounts in batches of 8 make eight waves, each joined before the next begins.
constexpr int kSignUpBatch = 8;

// Two hex digits for every random byte, so 16 bytes give a 32-character id and 32 bytes a
// 64-character credential.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked for, or -1 when a signal interrupts it, so the
    // loop goes on from `filled` until the buffer is full.
    while (filled < raw.size()) {
        const ssize_t got = getrandom(raw.data() + filled, raw.size() - filled, 0);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        // High half first: the byte 0x3f becomes "3" and then "f".
        out += digits[b >> 4];
        out += digits[b & 0x0f];
    }
    return out;
}

// While clients run, an account is touched only by its own thread, and the main thread reads it
// after the join. That is why nothing in it is locked.
struct Account {
    std::string id;
    std::string token;
    std::unique_ptr<httplib::Client> client;
    // The version of this account's last confirmed upload.
    int version = 0;
    // Uploads and fetches both add here, failed ones included, and the list keeps growing over all
    // iterations. Sign-ups are not timed.
    std::vector<double> latenciesMs;
    // Empty as long as all went well. Once set it stays set, and RunClient does no further rounds
    // for this account.
    std::string failure;
};

// The timeouts turn a server that hangs into a failed request, so that joining the client threads
// cannot wait forever.
std::unique_ptr<httplib::Client> NewClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(15, 0);
    client->set_write_timeout(15, 0);
    return client;
}

// Reduces a transport error, a status other than 200 and a body that is not a JSON object to one
// empty result, so callers test only once before reading the `code` field.
std::optional<Json> Answer(const httplib::Result& result) {
    if (!result || result->status != 200)
        return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value, which the is_object
    // test then rejects.
    Json parsed = Json::parse(result->body, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

// The account's documents of one version: they name their owner, so a document of another account is seen at once.
std::string Document(const Account& account, const char* category, int version) {
    // Returned as text, so the upload carries each document as a JSON string inside its `data`
    // array, not as a nested object.
    return Json{{"owner", account.id}, {"category", category}, {"version", version}, {"padding", std::string(512, 'p')}}
        .dump();
}

// Fetches both documents and checks that they are the account's own, at `version`. Empty text when they are.
std::string CheckFetched(Account& account, int version) {
    const auto start = Clock::now();
    auto result = account.client->Get("/api/v1/game/data/multiple/fetch", {{"categories", "World,Staff"}},
                                      {{"Authorization", "Bearer " + account.token}});
    // Taken before the answer is parsed, so the client's own checking does not count as latency.
    account.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    auto answer = Answer(result);
    if (!answer || answer->value("code", 0) != 1)
        return "fetch failed";
    const Json& data = (*answer)["data"];
    if (!data.is_array() || data.size() != 2)
        return "fetch answered the wrong number of documents";
    // The order of the categories in the request: the first element must hold World and the second
    // Staff.
    const char* names[] = {"World", "Staff"};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!data[i].is_object() || !data[i].contains(names[i]))
            return std::string("fetch lacks ") + names[i];
        const Json& document = data[i][names[i]];
        // An empty object passes only for an account with no confirmed upload. From version 1 on
        // it has no owner and fails the next check.
        if (version == 0 && document.is_object() && document.empty())
            continue;
        if (document.value("owner", std::string()) != account.id)
            return std::string("another account's ") + names[i];
        if (document.value("category", std::string()) != names[i])
            return std::string("a document in the wrong category ") + names[i];
        // The match must be exact: after upload 7, both 6 and 8 fail, and a document without a
        // version reads as -1, which no account reaches.
        if (document.value("version", -1) != version)
            return std::string("a lost or stale ") + names[i];
    }
    return {};
}

void RunClient(Account& account, int rounds) {
    for (int round = 0; round < rounds && account.failure.empty(); ++round) {
        // The first upload is version 1. With five rounds an iteration, an account ends the second
        // iteration at version 10.
        const int version = account.version + 1;
        Json body{{"type", Json::array({"World", "Staff"})},
                  {"data", Json::array({Document(account, "World", version), Document(account, "Staff", version)})}};
        const auto start = Clock::now();
        auto result =
            account.client->Post("/api/v1/game/data/multiple/update", {{"Authorization", "Bearer " + account.token}},
                                 body.dump(), "application/json");
        account.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        auto answer = Answer(result);
        if (!answer || answer->value("code", 0) != 1) {
            account.failure = "upload failed";
            return;
        }
        // Moved on only after the server confirmed the upload, so the fetch that follows, and the
        // one after the run, know which version to expect.
        account.version = version;
        account.failure = CheckFetched(account, version);
    }
}

// Runs on a sign-up thread and writes only to the account and error text it was handed. The caller
// judges success by the token, not by the returned flag.
bool SignUp(Account& account, int index, int port, std::string& error) {
    account.id = RandomHex(16);
    account.client = NewClient(port);
    Json body{{"uuid", account.id},    {"nickname", "Load" + std::to_string(index)},
              {"deviceType", "Bench"}, {"deviceId", "bench-" + std::to_string(index)},
              {"osType", "Linux"},     {"credential", RandomHex(32)}};
    auto result = account.client->Post("/api/v1/auth/signup", body.dump(), "application/json");
    auto answer = Answer(result);
    if (!answer || answer->value("code", 0) != 1) {
        error =
            "sign-up failed: " + (answer ? answer->dump() : "no answer (" + httplib::to_string(result.error()) + ")");
        return false;
    }
    account.token = (*answer)["data"].value("accessToken", std::string());
    return !account.token.empty();
}

// Expects the values in ascending order. For 200 values, 0.50 picks index 100 and 0.99 index 198;
// the min keeps a fraction of 1 on the last element.
double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty())
        return 0;
    const std::size_t index = std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()));
    return sorted[index];
}

void BM_ServerLoad(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the six X's in place with the name of the folder
    // it made.
    char pattern[] = "/tmp/petaltown-load-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const auto cleanUp = [&folder] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    };
    ServerProcess server(PETALTOWN_SERVER_EXE);
    if (!server.Start((folder / "server.db").string())) {
        state.SkipWithError(("the server did not start: " + server.Error()).c_str());
        cleanUp();
        return;
    }

    // Sign-ups run the server's slow credential hash: made a few at a time, outside the measured part.
    std::vector<Account> accounts(kClients);
    std::vector<std::string> errors(kClients);
    for (int first = 0; first < kClients; first += kSignUpBatch) {
        std::vector<std::thread> threads;
        // `i` is captured by value since the loop changes it while threads run. The rest may go by
        // reference: both vectors already have their full size, and the threads are joined before
        // the next batch.
        for (int i = first; i < std::min(kClients, first + kSignUpBatch); ++i)
            threads.emplace_back([&, i] { SignUp(accounts[i], i, server.Port(), errors[i]); });
        for (auto& thread : threads)
            thread.join();
    }
    for (int i = 0; i < kClients; ++i) {
        if (accounts[i].token.empty()) {
            state.SkipWithError(("account " + std::to_string(i) + ": " + errors[i]).c_str());
            server.Stop();
            cleanUp();
            return;
        }
    }

    std::int64_t requests = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (Account& account : accounts)
            threads.emplace_back([&account] { RunClient(account, kRoundsPerIteration); });
        for (auto& thread : threads)
            thread.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // One upload and one fetch a round: 64 x 5 x 2 = 640 requests an iteration.
        requests += static_cast<std::int64_t>(kClients) * kRoundsPerIteration * 2;
        const auto failed =
            std::find_if(accounts.begin(), accounts.end(), [](const Account& a) { return !a.failure.empty(); });
        if (failed != accounts.end()) {
            state.SkipWithError(("a client saw " + failed->failure).c_str());
            break;
        }
    }

    // Once all is quiet, every account's documents are its own latest ones.
    if (!state.error_occurred()) {
        for (Account& account : accounts) {
            // No client thread is running any more, so these fetches go out one after another from
            // this thread. Their latencies join the percentiles too.
            const std::string failure = CheckFetched(account, account.version);
            if (!failure.empty()) {
                state.SkipWithError(("after the run: " + failure).c_str());
                break;
            }
        }
    }

    std::vector<double> latencies;
    for (Account& account : accounts)
        latencies.insert(latencies.end(), account.latenciesMs.begin(), account.latenciesMs.end());
    std::sort(latencies.begin(), latencies.end());
    state.counters["clients"] = kClients;
    state.counters["requests_per_s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["max_ms"] = latencies.empty() ? 0 : latencies.back();

    // Destroys the clients, and with them their keep-alive connections, before the server is
    // stopped; the folder goes last, as the server's database lies in it.
    accounts.clear();
    server.Stop();
    cleanUp();
}

// A fixed count: each run of the function starts its own server and signs up its own accounts.
BENCHMARK(BM_ServerLoad)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
