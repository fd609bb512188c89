// A fake application of its own process on an accessibility bus: `atspi_peer <address>
// <children> [<bytes>]` serves an active, focused window with that many children that are
// neither visible nor showing, prints its bus name, and runs until its input closes. With
// <bytes>, the window is a text field whose every text read is answered with that many
// bytes, whatever was asked.
#include <cstdio>
#include <iostream>
#include <string>

#include "AtspiPeer.h"

int main(int argc, char** argv) {
    using namespace halvoro::test;
    if (argc != 3 && argc != 4) {
        return 2;
    }
    const int children = std::stoi(argv[2]);
    std::vector<AtspiNode> nodes(static_cast<std::size_t>(children) + 2);
    nodes[0].children = {1};
    nodes[1].states = {kActive, kFocused, kShowing, kVisible};
    if (argc == 4) {
        nodes[1].text = QStringLiteral("field");
        nodes[1].oversizedText = std::stoll(argv[3]);
    }
    for (int i = 0; i < children; ++i) {
        nodes[1].children.push_back(i + 2);
    }
    auto peer = AtspiPeer::start(QString::fromUtf8(argv[1]), std::move(nodes));
    if (!peer) {
        return 1;
    }
    std::cout << peer->uniqueName().toStdString() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
