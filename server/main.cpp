#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FileLock.h"
#include "server/ApiServer.h"
#include "server/Database.h"
#include "server/DatabaseFileCheck.h"
#include "server/HttpServer.h"
#include "server/OperatorCommand.h"
#include "server/ServerConfig.h"
#include "server/ServerOptions.h"

using namespace PetalServer;

namespace {

int Serve(const std::vector<std::string>& args) {
    ServerConfig config;
    std::string error;
    const ServerOptions::Outcome parsed = ServerOptions::ParseServe(args, config, error);
    if (parsed == ServerOptions::Outcome::Help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    if (parsed == ServerOptions::Outcome::Error) {
        std::cerr << "petaltown-server: " << error << "\n" << ServerOptions::Usage();
        return 2;
    }
    std::string contentDir = config.contentDir.empty() ? ServerConfig::DefaultContentDir() : config.contentDir;
    if (contentDir.empty()) {
        std::cerr << "petaltown-server: no content folder; serving without banned words\n";
    } else if (!config.LoadContent(contentDir, error)) {
        std::cerr << "petaltown-server: " << error << "\n";
        return 1;
    }
    if (!config.settingsPath.empty() && !config.LoadSettings(config.settingsPath, error)) {
        std::cerr << "petaltown-server: " << error << "\n";
        return 1;
    }

    // The stop signals are taken by this thread alone, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    HttpServer::MapLargeAllocations();
    // Each connection takes a descriptor: the server may use every one the system lets it have.
    const std::size_t descriptors = HttpServer::RaiseDescriptorLimit();
    // The port first, so a server that cannot listen leaves no database behind; then the database's lock, so a
    // second server on the same file stops before it opens it.
    Database db;
    ApiServer server(db, config);
    int port = server.Bind();
    if (port < 0) {
        std::cerr << "petaltown-server: cannot listen on " << config.bindAddress << ":" << config.port << "\n";
        return 1;
    }
    engine::FileLock dbLock;
    if (const engine::FileLock::Result locked = dbLock.Acquire(config.dbPath + ".lock"); !locked.ok) {
        std::cerr << "petaltown-server: the database " << config.dbPath << " "
                  << (locked.heldElsewhere
                          ? "is in use by another running server" +
                                (locked.holderPid > 0 ? " (process " + std::to_string(locked.holderPid) + ")"
                                                      : std::string())
                          : "cannot be locked: " + locked.error)
                  << "\n";
        return 1;
    }
    if (!DatabaseFileCheck::SharedMemoryWritable(config.dbPath, error) || !db.Open(config.dbPath, error)) {
        std::cerr << "petaltown-server: " << error << "\n";
        return 1;
    }
    std::thread listener([&server] { server.Listen(); });
    // Scripts read the port from the first line, so it keeps its form; the second gives what a client needs.
    std::printf("listening on http://%s:%d\n", config.bindAddress.c_str(), port);
    std::printf("API root: http://%s:%d%s\n", config.bindAddress.c_str(), port, ApiServer::ApiRoot);
    std::printf("open files: at most %zu; connections: at most %d\n", descriptors, server.ConnectionCap());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    listener.join();
    db.Close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "mail") {
        std::vector<std::string> rest(args.begin() + 1, args.end());
        return OperatorCommand(ServerConfig{}).Run(rest, std::cout, std::cerr);
    }
    return Serve(args);
}
