// SPDX-License-Identifier: GPL-3.0-or-later
// No two files of a folder include each other, directly or through others: a header and its
// source are one unit, named by the file name without its extension.
#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Each unit of the folder and the units of the same folder that it includes.
Graph includeGraph(const fs::path& folder) {
    Graph graph;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext == ".h" || ext == ".cpp")
            graph[entry.path().stem().string()];
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const std::string unit = entry.path().stem().string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::string head = "#include \"";
            if (line.rfind(head, 0) != 0 || line.find(".h\"") == std::string::npos)
                continue;
            const std::string included = line.substr(head.size(), line.find(".h\"") - head.size());
            if (included != unit && graph.count(included) != 0)
                graph[unit].insert(included);
        }
    }
    return graph;
}

// The first cycle a depth-first walk meets, as "a -> b -> a"; empty when there is none.
std::string firstCycle(const Graph& graph) {
    std::map<std::string, int> state; // 1: on the walk's path, 2: done
    std::vector<std::string> path;
    std::string cycle;
    const auto walk = [&](const auto& self, const std::string& unit) -> bool {
        state[unit] = 1;
        path.push_back(unit);
        for (const auto& next : graph.at(unit)) {
            if (state[next] == 1) {
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycle += next;
                return true;
            }
            if (state[next] == 0 && self(self, next))
                return true;
        }
        path.pop_back();
        state[unit] = 2;
        return false;
    };
    for (const auto& [unit, includes] : graph)
        if (state[unit] == 0 && walk(walk, unit))
            return cycle;
    return {};
}

TEST(IncludeCycles, AreFoundThroughOtherFiles) {
    const Graph graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(firstCycle(graph), "a -> b -> c -> a");
    EXPECT_EQ(firstCycle({{"a", {"b"}}, {"b", {}}, {"c", {"a", "b"}}}), "");
}

struct Folder {
    const char* what;
};

void PrintTo(const Folder& f, std::ostream* os) {
    *os << f.what;
}

class NoIncludeCycle : public ::testing::TestWithParam<Folder> {};

TEST_P(NoIncludeCycle, InTheFolder) {
    const Graph graph = includeGraph(fs::path(VEXO_SOURCE_DIR) / GetParam().what);
    ASSERT_GT(graph.size(), 3u);
    EXPECT_EQ(firstCycle(graph), "");
}

INSTANTIATE_TEST_SUITE_P(Sources, NoIncludeCycle,
                         ::testing::Values(Folder{"core"}, Folder{"platform"}, Folder{"cli"}),
                         vexo::testing::caseName<Folder>);

} // namespace
