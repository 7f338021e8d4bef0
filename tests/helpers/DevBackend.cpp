// The local backend for playing against: the simulated game backend on https://127.0.0.1 with a
// throw-away certificate authority, and the settings that make the game in a data folder use it
// and trust that authority, and the simulated remote assets (pictures for the splash and the
// home screen, a looping clip). Codes "sent" by e-mail or SMS are printed here.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "tests/support/BackendProtocolFake.h"
#include "tests/support/LocalTestBackend.h"
#include "tests/support/SimulatedAssets.h"
#include "tests/support/TestCertificates.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

/// Writes the two settings into the folder's settings file, keeping every other value.
void PointGameAt(const std::filesystem::path& dataDir, const std::string& host,
                 const std::filesystem::path& caFile) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path file = dataDir / "settings.json";
    nlohmann::json settings = nlohmann::json::object();
    if (const auto text = engine::ReadFile(file)) {
        settings = nlohmann::json::parse(*text, nullptr, false);
        if (!settings.is_object()) settings = nlohmann::json::object();
    }
    settings["backend.host"] = host;
    settings["net.extra_ca_file"] = caFile.string();
    engine::WriteFileAtomic(file, settings.dump(2) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dev_backend DATA_DIR\n";
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    test_support::TestCertificates certificates("Local Play CA");
    test_support::LocalTestBackend backend(certificates);
    test_support::BackendProtocolFake endpoint(backend);
    auto& game = endpoint.Simulate([] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    });
    game.onCodeSent = [](const std::string& contact, const std::string& code) {
        std::cout << "code for " << contact << ": " << code << std::endl;
    };
    test_support::SimulatedAssets assets(backend);
    assets.AddStandardSet();
    game.onConfigReply = [&assets](nlohmann::ordered_json& reply) { assets.AttachTo(reply); };
    PointGameAt(dataDir, endpoint.Host(), certificates.caFile());
    std::cout << "backend on " << endpoint.Host() << "\n"
              << "play with: game --data-dir " << dataDir.string() << "\n"
              << "Ctrl-C stops it." << std::endl;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    backend.Stop();
    return 0;
}
