#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/device/RecordingNetworkReachability.h"

TEST(RecordingNetworkReachability, ReportsWhatItIsSetAndCountsTheQuestions) {
    RecordingNetworkReachability network;
    EXPECT_TRUE(network.IsReachable()) << "a run starts connected";
    network.reachable = false;
    EXPECT_FALSE(network.IsReachable());
    EXPECT_EQ(network.asked, 2);
}

// The desktop's own backend, absent from a build for another platform.
#if WARMERGE_DESKTOP_SERVICES
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/device/DesktopNetworkReachability.h"

namespace {
// Runs the check in a child with a network of its own that holds only the loopback, switched on:
// 0 unreachable, 1 reachable, 2 no such network could be made here.
int ReachableWithOnlyTheLoopback() {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(2);
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        if (s < 0 || ioctl(s, SIOCGIFFLAGS, &request) != 0) _exit(2);
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (ioctl(s, SIOCSIFFLAGS, &request) != 0) _exit(2);
        close(s);
        _exit(DesktopNetworkReachability().IsReachable() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status);
}
}  // namespace

TEST(DesktopNetworkReachability, TheLoopbackAloneIsNoNetwork) {
    const int result = ReachableWithOnlyTheLoopback();
    if (result == 2) GTEST_SKIP() << "this machine lets no test make a network of its own";
    EXPECT_EQ(result, 0) << "a machine with only its loopback up reaches nothing";
}
#endif
