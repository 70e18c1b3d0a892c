#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "server/ApiServer.h"
#include "server/Database.h"
#include "server/OperatorCommand.h"
#include "server/ServerConfig.h"

using namespace PetalServer;

namespace {

int Serve(const std::vector<std::string>& args) {
    ServerConfig config;
    std::string error;
    if (!config.ParseArguments(args, error)) {
        std::cerr << "petaltown-server: " << error << "\n" << ServerConfig::Usage();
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

    Database db;
    if (!db.Open(config.dbPath, error)) {
        std::cerr << "petaltown-server: " << error << "\n";
        return 1;
    }
    ApiServer server(db, config);
    int port = server.Bind();
    if (port < 0) {
        std::cerr << "petaltown-server: cannot listen on " << config.bindAddress << ":" << config.port << "\n";
        return 1;
    }
    std::thread listener([&server] { server.Listen(); });
    std::printf("listening on http://%s:%d\n", config.bindAddress.c_str(), port);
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
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        std::cout << ServerConfig::Usage();
        return 0;
    }
    return Serve(args);
}
