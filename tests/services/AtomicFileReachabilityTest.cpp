// The local copy written atomically, and the route-table reading behind reachability.
#include "ServicesFixture.h"
#include "support/TextFiles.h"

#include <ls/services/AtomicFile.h>
#include <ls/services/HeadlessReachability.h>
#include <ls/services/SystemReachability.h>

#include <sys/resource.h>
#include <csignal>
#include <fstream>
#include <sstream>

namespace ls {
namespace {

using testsupport::slurp;

TEST_F(ServicesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaries) {
    std::filesystem::create_directories(dataDir);
    const auto path = dataDir / "copy.xml";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path.string(), "first version, rather long", error)) << error;
    ASSERT_TRUE(writeFileAtomically(path.string(), std::string("2nd\0x", 5), error)) << error;
    EXPECT_EQ(slurp(path), std::string("2nd\0x", 5));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "copy.xml");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(ServicesTest, AFailedAtomicWriteKeepsTheOldFileAndSaysWhy) {
    std::filesystem::create_directories(dataDir);
    const auto path = dataDir / "copy.xml";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path.string(), "old", error)) << error;
    // A disk that fills up half way through the new version (a file size limit, which binds
    // root as well).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit tight = before;
    tight.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    const bool ok = writeFileAtomically(path.string(), std::string(4096, 'n'), error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(path.string() + ": cannot write"), std::string::npos) << error;
    EXPECT_EQ(slurp(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(writeFileAtomically((dataDir / "missing" / "x.xml").string(), "x", error));
    EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
}

TEST(ReachabilityTest, DefaultRoutesComeFromEitherTable) {
    const std::string v4Head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v4Default = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v4Subnet = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string v4DownDefault = "wlan0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003     wlp2s0\n";
    const std::string v6LoopReject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    const std::string v6Prefix =
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "00000100 00000001 00000000 00000001     eth0\n";
    using S = std::set<std::string>;
    EXPECT_EQ(defaultRouteInterfaces(v4Head + v4Default + v4Subnet, ""), (S{"eth0"}));
    EXPECT_EQ(defaultRouteInterfaces(v4Head + v4Subnet + v4DownDefault, v6LoopReject + v6Prefix), S{});
    EXPECT_EQ(defaultRouteInterfaces(v4Head, v6LoopReject + v6Default), (S{"wlp2s0"}));
    EXPECT_EQ(defaultRouteInterfaces("", ""), S{});
    EXPECT_EQ(defaultRouteInterfaces("garbage\nmore garbage here\n", "x y\n"), S{});
}

TEST(ReachabilityTest, HeadlessAnswerIsTheRunsSetting) {
    HeadlessReachability r;
    EXPECT_TRUE(r.reachable());
    r.setOnline(false);
    EXPECT_FALSE(r.reachable());
}

} // namespace
} // namespace ls
