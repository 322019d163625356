#include <ls/services/DesktopNotifications.h>

#include <ls/Log.h>

#include <libnotify/notify.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ls {
namespace {

namespace fs = std::filesystem;

// Icon names become file names: letters, digits, '_' and '-' only.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

int channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::string escapedMarkup(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string out = escaped;
    g_free(escaped);
    return out;
}

} // namespace

DesktopNotifications::DesktopNotifications(const std::string& storePath, std::string iconFolder, std::string cacheFolder,
                                           std::string appName)
    : Notifications(storePath), iconFolder_(std::move(iconFolder)), cacheFolder_(std::move(cacheFolder)), appName_(std::move(appName)) {}

DesktopNotifications::~DesktopNotifications() {
    if (notify_is_initted()) notify_uninit();
}

std::string DesktopNotifications::tintedIcon(const std::string& name, const NotificationColour& colour) {
    if (!plainName(name)) return {};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%02x%02x%02x%02x", channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
    const fs::path cached = fs::path(cacheFolder_) / "notification-icons" / (name + suffix + ".png");
    std::error_code ec;
    if (fs::is_regular_file(cached, ec)) return cached.string();

    const std::string source = iconFolder_ + "/" + name + ".png";
    GError* error = nullptr;
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file(source.c_str(), &error);
    if (!loaded) {
        logWarning("notifications: no icon " + source + " (" + (error ? error->message : "unreadable") + ")");
        if (error) g_error_free(error);
        return {};
    }
    // Multiply every pixel by the colour: the white picture takes the colour, its alpha the
    // colour's alpha.
    GdkPixbuf* pixbuf = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const float k[4] = {colour.r, colour.g, colour.b, colour.a};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                guchar& v = pixels[y * stride + x * 4 + c];
                v = static_cast<guchar>(std::lround(v * std::clamp(k[c], 0.0f, 1.0f)));
            }
    fs::create_directories(cached.parent_path(), ec);
    const std::string partial = cached.string() + ".part";
    const bool saved = gdk_pixbuf_save(pixbuf, partial.c_str(), "png", &error, nullptr);
    g_object_unref(pixbuf);
    if (saved) fs::rename(partial, cached, ec);
    if (!saved || ec) {
        logWarning("notifications: cannot write " + cached.string() + " (" + (error ? std::string(error->message) : ec.message()) + ")");
        if (error) g_error_free(error);
        return {};
    }
    return cached.string();
}

bool DesktopNotifications::show(const Notification& n) {
    const std::string asText = n.title + ": " + n.text;
    if (!notify_is_initted() && !notify_init(appName_.c_str())) {
        logWarning("notifications: the desktop's notification library did not start; " + asText);
        return false;
    }
    const std::string icon = tintedIcon(n.smallIcon, n.smallIconColour);
    const std::string body = escapedMarkup(n.text);
    NotifyNotification* note = notify_notification_new(n.title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
    const std::string picture = iconFolder_ + "/" + n.largeIcon + ".png";
    std::error_code ec;
    if (plainName(n.largeIcon) && fs::is_regular_file(picture, ec))
        notify_notification_set_hint(note, "image-path", g_variant_new_string(picture.c_str()));
    if (n.sound) notify_notification_set_hint(note, "sound-name", g_variant_new_string("message-new-instant"));
    notify_notification_set_app_name(note, appName_.c_str());

    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    if (!shown) {
        logWarning(std::string("notifications: no notification daemon answered (") + (error ? error->message : "no reason given") + "); " +
                   asText);
        if (error) g_error_free(error);
    }
    g_object_unref(note);
    return shown;
}

} // namespace ls
