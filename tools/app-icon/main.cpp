// pebblefort-icon: writes the app's icon as PNG files, run by the build.
//   pebblefort-icon SIZE FILE [SIZE FILE ...]
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app-icon/app_icon.h"
#include "platform/core/parse_int.h"
#include "platform/image/image.h"

// Exits with 2 for bad arguments and 1 when a picture cannot be encoded or written. Each size is
// checked only when its pair is reached, so files of earlier pairs are already written when a
// later size is refused.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.size() % 2 != 0) {
        std::cerr << "usage: pebblefort-icon SIZE FILE [SIZE FILE ...]\n";
        return 2;
    }
    for (size_t i = 0; i < args.size(); i += 2) {
        const auto size = pf::ParseInt(args[i], 16, 1024);
        if (!size) {
            std::cerr << "pebblefort-icon: a size is a number from 16 to 1024, not '" << args[i]
                      << "'\n";
            return 2;
        }
        const std::vector<std::uint8_t> png =
            pf::EncodePng(pf::app_icon::DrawAppIcon(static_cast<int>(*size)));
        std::ofstream out(args[i + 1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the
        // stream state tested next.
        out.close();
        if (png.empty() || !out) {
            std::cerr << "pebblefort-icon: cannot write " << args[i + 1] << "\n";
            return 1;
        }
    }
    return 0;
}
