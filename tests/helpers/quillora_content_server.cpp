// A content server for the end-to-end scripts: serves the files of a folder on 127.0.0.1 and
// stops by itself after LIFETIME seconds. It prints its port on the first line of its output.
//   quillora_content_server DIR LIFETIME            answers at once
//   quillora_content_server DIR LIFETIME hang       accepts connections and never answers
//   quillora_content_server DIR LIFETIME slow B MS  sends B bytes at a time, MS ms apart
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "../platform/services/LoopbackHttpServer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quillora_content_server DIR LIFETIME [hang | slow BYTES MS]\n";
        return 2;
    }
    LoopbackHttpServer::Reply shape;
    const std::string mode = argc > 3 ? argv[3] : "";
    if (mode == "hang") {
        shape.hang = true;
    } else if (mode == "slow" && argc > 5) {
        shape.chunkBytes = std::stoul(argv[4]);
        shape.chunkPauseMs = std::stoi(argv[5]);
    } else if (!mode.empty()) {
        std::cerr << "quillora_content_server: unknown mode " << mode << "\n";
        return 2;
    }
    LoopbackHttpServer server;
    server.ServeFolder(argv[1], shape);
    std::cout << server.port() << std::endl;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(argv[2])));
}
