#pragma once

namespace engine {

// How a read treats problems inside an otherwise readable text.
enum class JsonMode {
    // Player data and server answers: problems are listed, the record is still handed over.
    Tolerant,
    // Shipped content: any problem fails the read.
    Strict,
};

} // namespace engine
