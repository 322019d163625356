// The desktop notifications over a real D-Bus: a private bus of our own, first without a
// notification daemon (the notification goes to the log), then with a small daemon on it that
// records what libnotify sends.
#include "ServicesFixture.h"

#include <ls/services/DesktopNotifications.h>
#include <ls/services/VirtualWallClock.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

extern char** environ;

namespace ls {
namespace {

// A session bus of our own: no services to start on demand, so nothing but our daemon can
// answer for the notification service.
class PrivateBus {
public:
    explicit PrivateBus(const std::filesystem::path& dir) {
        const auto config = dir / "bus.conf";
        // The socket goes to /tmp: a socket path may not be longer than about 100 bytes.
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addclose(&files, out[0]);
        std::string configArg = "--config-file=" + config.string();
        std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), configArg.data(), const_cast<char*>("--nofork"),
                                   const_cast<char*>("--print-address=1"), nullptr};
        if (posix_spawnp(&pid_, "dbus-daemon", &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        close(out[1]);
        char buffer[512];
        std::string line;
        ssize_t n;
        while (pid_ > 0 && line.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
            line.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        address_ = line.substr(0, line.find('\n'));
    }
    ~PrivateBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // False when there is no dbus-daemon program to start.
    bool started() const { return pid_ > 0; }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and records each Notify call, on a thread of its
// own (libnotify's calls block the test's thread until it answers).
class RecordingDaemon {
public:
    struct Call {
        std::string app, icon, summary, body;
        std::map<std::string, std::string> hints; // string hints only
    };

    explicit RecordingDaemon(const std::string& address) : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
        g_main_context_push_thread_default(context_);
        GError* error = nullptr;
        connection_ = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (connection_) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
            static const GDBusInterfaceVTable vtable = {&RecordingDaemon::onCall, nullptr, nullptr, {}};
            g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this, nullptr,
                                              nullptr);
            g_dbus_node_info_unref(node);
            GVariant* reply = g_dbus_connection_call_sync(
                connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
            if (reply) g_variant_unref(reply);
        }
        if (error) g_error_free(error);
        g_main_context_pop_thread_default(context_);
        thread_ = std::thread([this] {
            g_main_context_push_thread_default(context_);
            g_main_loop_run(loop_);
            g_main_context_pop_thread_default(context_);
        });
    }
    ~RecordingDaemon() {
        g_main_loop_quit(loop_);
        thread_.join();
        if (connection_) g_object_unref(connection_);
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }
    std::vector<Call> calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    static constexpr const char* kInterface =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
        "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "</interface></node>";

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
                       GDBusMethodInvocation* invocation, gpointer self) {
        auto* daemon = static_cast<RecordingDaemon*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariantIter *actions, *hints;
            gint32 timeout;
            g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
            Call call{app, icon, summary, body, {}};
            const gchar* key;
            GVariant* value;
            while (g_variant_iter_loop(hints, "{&sv}", &key, &value))
                if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) call.hints[key] = g_variant_get_string(value, nullptr);
            g_variant_iter_free(actions);
            g_variant_iter_free(hints);
            {
                std::lock_guard<std::mutex> lock(daemon->mutex_);
                daemon->calls_.push_back(std::move(call));
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
        } else if (name == "GetCapabilities") {
            const gchar* caps[] = {"body", "sound", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "recorder", "test", "1", "1.2"));
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    GMainContext* context_;
    GMainLoop* loop_;
    GDBusConnection* connection_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Call> calls_;
};

TEST_F(ServicesTest, DesktopNotificationsGoThroughTheDaemonWhenOneAnswersElseToTheLog) {
    std::filesystem::create_directories(dataDir);
    PrivateBus bus(dataDir);
    if (!bus.started()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon started but gave no address";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);

    const std::string sprites = std::string(LS_SOURCE_DIR) + "/content/assets/sprites";
    DesktopNotifications desktop("", sprites, dataDir.string());
    Notification n;
    n.id = 12;
    n.title = "Longshot";
    n.text = "Fish & chips <now>";
    n.smallIcon = "heart";
    n.smallIconColour = {0, 0.6f, 1, 1};
    n.largeIcon = "app_icon";
    n.sound = true;

    // No daemon on the bus: logged, with the text, and the game goes on.
    desktop.schedule(n, 0);
    desktop.deliverDue();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no notification daemon answered"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Longshot: Fish & chips <now>"), std::string::npos) << problems[0];
    EXPECT_EQ(trace().ofKind("notification_show").back().str("via"), "log");

    RecordingDaemon daemon(bus.address());
    desktop.schedule(n, 0);
    desktop.deliverDue();
    EXPECT_EQ(trace().ofKind("notification_show").back().str("via"), "desktop");
    const auto calls = daemon.calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.app, "Longshot");
    EXPECT_EQ(call.summary, "Longshot");
    EXPECT_EQ(call.body, "Fish &amp; chips &lt;now&gt;");
    EXPECT_EQ(call.hints.at("image-path"), sprites + "/app_icon.png");
    EXPECT_EQ(call.hints.at("sound-name"), "message-new-instant");
    // The small icon, tinted: the white heart's middle takes the colour.
    EXPECT_EQ(call.icon, (dataDir / "notification-icons" / "heart-0099ffff.png").string());
    GdkPixbuf* icon = gdk_pixbuf_new_from_file(call.icon.c_str(), nullptr);
    ASSERT_NE(icon, nullptr);
    const guchar* px = gdk_pixbuf_get_pixels(icon) + 50 * gdk_pixbuf_get_rowstride(icon) + 48 * 4;
    EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{0, 153, 255, 255}));
    g_object_unref(icon);
    EXPECT_EQ(problems.size(), 1u);
}

} // namespace
} // namespace ls
