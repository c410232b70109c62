#pragma once

#include <QString>

#include <array>

namespace zarvo {

// Com_data_buffer(1..5): what each COM port received since the macro runner's last
// tick. The serial ports append, "Wait for com data" reads, and the runner empties all
// five at the end of every tick.
class ComDataBuffers
{
public:
    static constexpr int kPorts = 5;

    // Port 1 to 5; any other port reads empty and takes nothing.
    QString Com_data_buffer(int port) const { return isPort(port) ? buffers_[size_t(port - 1)] : QString(); }
    void append(int port, const QString& data)
    {
        if (isPort(port))
            buffers_[size_t(port - 1)] += data;
    }
    void clear()
    {
        for (QString& buffer : buffers_)
            buffer.clear();
    }

private:
    static bool isPort(int port) { return port >= 1 && port <= kPorts; }
    std::array<QString, kPorts> buffers_;
};

} // namespace zarvo
