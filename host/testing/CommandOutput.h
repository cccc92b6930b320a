// Runs shell commands from tests and hands back what they write, so that results can be checked
// against independent tools (od, cat -v, Python's struct).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Everything the command writes to its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The bytes each Python expression makes (struct is imported), e.g. "struct.pack('>h', 1)", from
// one run of Python; an expression that fails gives no bytes.
inline std::vector<std::vector<uint8_t>> PythonBytesList(const std::vector<std::string>& expressions) {
    std::string program = "import struct\nfor e in [";
    for (const std::string& e : expressions)
        program += "lambda: " + e + ",";
    program += "]:\n try: print(e().hex())\n except Exception: print()\n";
    std::string quoted = "'";
    for (char c : program)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string out = CommandOutput("python3 -c " + quoted);
    std::vector<std::vector<uint8_t>> blobs;
    size_t at = 0;
    while (blobs.size() < expressions.size() && at < out.size()) {
        const size_t end = out.find('\n', at);
        const std::string hex = out.substr(at, end - at);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        blobs.push_back(bytes);
        at = end == std::string::npos ? out.size() : end + 1;
    }
    blobs.resize(expressions.size());
    return blobs;
}

inline std::vector<uint8_t> PythonBytes(const std::string& expression) {
    return PythonBytesList({expression})[0];
}
