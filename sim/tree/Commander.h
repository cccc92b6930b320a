// The one synchronous broadcast between the game's long-lived objects: a numbered command with a 32-bit
// argument, delivered to every live commander, newest first. Commanders ignore codes they do not know.
#pragma once

#include <cstdint>

class Commander {
public:
    Commander();
    virtual ~Commander();

    Commander(const Commander&) = delete;
    Commander& operator=(const Commander&) = delete;

    // 1 when handled. The base handles nothing.
    virtual int16_t DoCommand(int16_t code, int32_t argument);

    // 1 when at least one commander handled it. Handlers may destroy any commander (their own or
    // another) and create new ones; new ones do not receive the broadcast in progress.
    static int16_t Broadcast(int16_t code, int32_t argument);
    // Only commanders of `kind`; with stopAtFirst, returns at the first that handles it.
    static int16_t BroadcastToKind(int32_t kind, int16_t code, int32_t argument, bool stopAtFirst);

    int32_t GetKind() const { return kind_; }
    int32_t GetSerial() const { return serial_; }
    Commander* GetNext() const { return next_; }
    static Commander* GetFirst();

protected:
    // Groups for BroadcastToKind; every commander of the program stays in group 0.
    void SetKind(int32_t kind) { kind_ = kind; }

private:
    Commander* next_;
    int32_t kind_;
    int32_t serial_;
};
