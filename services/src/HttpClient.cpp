#include <ls/services/HttpClient.h>

#include "CompletionQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace ls {
namespace {

struct Job {
    uint64_t id = 0;
    std::string url;
    size_t maxBody = 0;
    HttpSettings settings;
};

struct Finished {
    long status = 0;
    std::string error;
    std::string body;
};

// One transfer on the worker.
struct Active {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    const size_t bytes = size * count;
    if (bytes > a->job.maxBody - a->body.size()) {
        a->overCap = true;
        return CURL_WRITEFUNC_ERROR;
    }
    a->body.append(data, bytes);
    return bytes;
}

long millis(double seconds) { return static_cast<long>(std::lround(std::max(0.0, seconds) * 1000.0)); }

void configure(Active& a) {
    CURL* e = a.easy;
    const HttpSettings& s = a.job.settings;
    curl_easy_setopt(e, CURLOPT_URL, a.job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(s.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(s.totalTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a.job.maxBody));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.trustedCaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.trustedCaFile.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Loopback addresses never go through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Longshot/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.errorBuffer);
}

std::string describe(const Active& a, CURLcode code, long status) {
    std::string detail = a.errorBuffer[0] ? a.errorBuffer : curl_easy_strerror(code);
    if (a.overCap || code == CURLE_FILESIZE_EXCEEDED) return "the body is larger than " + std::to_string(a.job.maxBody) + " bytes";
    switch (code) {
    case CURLE_OK:
        if (status < 200 || status > 299) return "the server answered HTTP " + std::to_string(status);
        return {};
    case CURLE_UNSUPPORTED_PROTOCOL: return "refused: only http and https addresses are fetched (" + detail + ")";
    case CURLE_TOO_MANY_REDIRECTS: return "more than " + std::to_string(a.job.settings.maxRedirects) + " redirects (" + detail + ")";
    default: return detail;
    }
}

// The scheme before "://", lower case; empty when there is none.
std::string schemeOf(const std::string& url) {
    const size_t end = url.find("://");
    if (end == std::string::npos) return {};
    std::string s = url.substr(0, end);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::vector<Job> jobs; // waiting for the worker to pick them up
    bool stop = false;
    CompletionQueue<HttpRequest, Finished> finished;

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void submit(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        std::list<Active> active;
        for (;;) {
            std::vector<Job> incoming;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                incoming.swap(jobs);
            }
            for (Job& j : incoming) {
                Active& a = active.emplace_back();
                a.job = std::move(j);
                a.easy = curl_easy_init();
                configure(a);
                curl_easy_setopt(a.easy, CURLOPT_PRIVATE, &a);
                curl_multi_add_handle(multi, a.easy);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Active* a = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
                const CURLcode code = msg->data.result;
                long status = 0;
                curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &status);
                Finished f;
                f.status = status;
                f.error = describe(*a, code, status);
                if (f.error.empty()) f.body = std::move(a->body);
                const uint64_t id = a->job.id;
                curl_multi_remove_handle(multi, a->easy);
                curl_easy_cleanup(a->easy);
                active.remove_if([a](const Active& x) { return &x == a; });
                finished.post(id, std::move(f));
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (Active& a : active) {
            curl_multi_remove_handle(multi, a.easy);
            curl_easy_cleanup(a.easy);
        }
    }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(settings) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, size_t maxBodyBytes) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    auto req = std::make_shared<HttpRequest>();
    req->url_ = url;
    const uint64_t id = worker_->finished.begin(req);
    // Refused before it reaches curl; delivered at the next frame start like any other.
    std::string refusal;
    const std::string scheme = schemeOf(url);
    if (url.empty()) refusal = "no address given";
    else if (scheme != "http" && scheme != "https") refusal = "refused: only http and https addresses are fetched";
    else if (online_ && !online_()) refusal = "the device is offline";
    if (!refusal.empty()) {
        Finished f;
        f.error = std::move(refusal);
        worker_->finished.post(id, std::move(f));
        return req;
    }
    Job job;
    job.id = id;
    job.url = url;
    job.maxBody = maxBodyBytes;
    job.settings = settings_;
    worker_->submit(std::move(job));
    return req;
}

void HttpClient::deliver() {
    if (!worker_) return;
    worker_->finished.deliver(waitBeforeDelivery_, [](HttpRequest& r, Finished& f) {
        r.status_ = f.status;
        r.error_ = std::move(f.error);
        r.body_ = std::move(f.body);
        r.done_ = true;
    });
}

size_t HttpClient::outstanding() const { return worker_ ? worker_->finished.outstanding() : 0; }

} // namespace ls
