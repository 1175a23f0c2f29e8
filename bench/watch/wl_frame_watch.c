/* wl-frame-watch: the Wayland side of bench/measure.sh. The program is started on a socket of
 * the watcher's own, whose connections are relayed byte for byte (and descriptor for descriptor)
 * to the compositor; on the way the program's requests are read, so that neither the program
 * nor the compositor is changed or polled.
 *
 *   wl-frame-watch start TITLE PROGRAM [ARG...]
 *     starts PROGRAM with WAYLAND_DISPLAY naming the watcher's socket (and no DISPLAY), and
 *     prints, in milliseconds from just before the fork, when the program first committed a
 *     buffer to the surface of its toplevel titled TITLE ("mapped": on Wayland that commit maps
 *     the window) and when it committed the last buffer before kQuietMs without another (the
 *     first complete picture, the one it then keeps). Prints the child's pid first. Then it goes
 *     on relaying in the background until the program's connections close.
 *
 * What it times is the moment the program's commit reaches the compositor's side of the relay,
 * not the compositor's repaint after it: that repaint is the compositor's, the same for every
 * client. The compositor is the one WAYLAND_DISPLAY names for the watcher. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

enum { kQuietMs = 500, kTimeoutMs = 10000 };
enum { kConnections = 4, kObjects = 4096, kBuffer = 65536, kMaxFds = 28 };

enum Kind { kNone, kRegistry, kCompositor, kWmBase, kSurface, kXdgSurface, kToplevel };

/* The program's objects the watcher follows, by id: what each is, and for an xdg_surface its
 * wl_surface, for a toplevel its xdg_surface. */
struct Connection {
    int client;
    int server;
    unsigned char kinds[kObjects];
    uint32_t refs[kObjects];
    unsigned char attached[kObjects];   /* a buffer was attached since the surface's last commit */
    unsigned char pending[2 * kBuffer]; /* requests read but not yet parsed whole */
    size_t pendingLength;
};

static struct Connection connections[kConnections];
static const char* title;
static uint32_t watched;     /* the titled toplevel's wl_surface, 0 until known */
static int watchedOn = -1;   /* the connection it lives on */
static long long startUs;    /* just before the fork */
static long long mappedUs;   /* the first commit of a buffer, 0 until then */
static long long completeUs; /* the last one so far */

static long long NowUs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

static int Fail(const char* line) {
    fprintf(stderr, "wl-frame-watch: %s\n", line);
    return 1;
}

/* A socket path for a display name as libwayland resolves it. */
static int SocketPath(const char* name, struct sockaddr_un* address) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (name[0] == '/') {
        return snprintf(address->sun_path, sizeof(address->sun_path), "%s", name) <
               (int)sizeof(address->sun_path);
    }
    return runtime != NULL && snprintf(address->sun_path, sizeof(address->sun_path), "%s/%s",
                                       runtime, name) < (int)sizeof(address->sun_path);
}

static uint32_t Word(const unsigned char* at) {
    uint32_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}

/* A string argument: its length word, then the bytes, padded to whole words. */
static const char* StringAt(const unsigned char* args, size_t size, size_t* used) {
    const uint32_t length = size >= 4 ? Word(args) : 0;
    if (length == 0 || 4 + (size_t)length > size || args[4 + length - 1] != '\0') {
        return NULL;
    }
    *used = 4 + (((size_t)length + 3) & ~(size_t)3);
    return (const char*)args + 4;
}

static void Track(struct Connection* c, int index, uint32_t id, unsigned opcode,
                  const unsigned char* args, size_t size) {
    const unsigned kind = id < kObjects ? c->kinds[id] : kNone;
    uint32_t made = size >= 4 ? Word(args) : 0;
    size_t used = 0;
    const char* text;
    if (id == 1 && opcode == 1 && made < kObjects) { /* wl_display.get_registry */
        c->kinds[made] = kRegistry;
    } else if (kind == kRegistry && opcode == 0 && size >= 4) { /* bind(name, iface, ver, id) */
        text = StringAt(args + 4, size - 4, &used);
        made = text != NULL && size >= 4 + used + 8 ? Word(args + 4 + used + 4) : 0;
        if (text != NULL && made > 0 && made < kObjects) {
            c->kinds[made] = strcmp(text, "wl_compositor") == 0 ? kCompositor
                             : strcmp(text, "xdg_wm_base") == 0 ? kWmBase
                                                                : kNone;
        }
    } else if (kind == kCompositor && opcode == 0 && made < kObjects) { /* create_surface */
        c->kinds[made] = kSurface;
        c->attached[made] = 0;
    } else if (kind == kWmBase && opcode == 2 && size >= 8 && made < kObjects) {
        c->kinds[made] = kXdgSurface; /* get_xdg_surface(id, surface) */
        c->refs[made] = Word(args + 4);
    } else if (kind == kXdgSurface && opcode == 1 && made < kObjects) { /* get_toplevel */
        c->kinds[made] = kToplevel;
        c->refs[made] = id;
    } else if (kind == kToplevel && opcode == 2) { /* set_title */
        text = StringAt(args, size, &used);
        if (text != NULL && strcmp(text, title) == 0 && c->refs[id] < kObjects) {
            watched = c->refs[c->refs[id]];
            watchedOn = index;
        }
    } else if (kind == kSurface && opcode == 1 && size >= 4) { /* attach(buffer, x, y) */
        c->attached[id] = Word(args) != 0;
    } else if (kind == kSurface && opcode == 6) { /* commit */
        if (c->attached[id] && id == watched && index == watchedOn) {
            completeUs = NowUs();
            if (mappedUs == 0) {
                mappedUs = completeUs;
            }
        }
        c->attached[id] = 0;
    } else if (kind == kSurface && opcode == 0) { /* destroy */
        c->kinds[id] = kNone;
    }
}

/* Reads the whole requests among those that came in; a request's header is its object, then
 * its size (upper half) and opcode. */
static void Parse(struct Connection* c, int index, const unsigned char* data, size_t length) {
    size_t at = 0;
    if (c->pendingLength + length > sizeof(c->pending)) {
        c->pendingLength = 0; /* cannot happen with libwayland's own limits; resynchronises */
        return;
    }
    memcpy(c->pending + c->pendingLength, data, length);
    c->pendingLength += length;
    while (c->pendingLength - at >= 8) {
        const uint32_t id = Word(c->pending + at);
        const uint32_t word = Word(c->pending + at + 4);
        const size_t size = word >> 16;
        if (size < 8 || size % 4 != 0) {
            c->pendingLength = 0;
            return;
        }
        if (c->pendingLength - at < size) {
            break;
        }
        Track(c, index, id, word & 0xffffU, c->pending + at + 8, size - 8);
        at += size;
    }
    memmove(c->pending, c->pending + at, c->pendingLength - at);
    c->pendingLength -= at;
}

/* Moves what one end has sent to the other, descriptors included; 0 when the end is closed. */
static int Relay(int from, int to, struct Connection* c, int index) {
    unsigned char data[kBuffer];
    char control[CMSG_SPACE(kMaxFds * sizeof(int))];
    struct iovec vector;
    struct msghdr message;
    struct cmsghdr* header;
    ssize_t got;
    size_t sent = 0;
    int fds[kMaxFds];
    size_t fdCount = 0, i;

    vector.iov_base = data;
    vector.iov_len = sizeof(data);
    memset(&message, 0, sizeof(message));
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    do {
        got = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        return 0;
    }
    for (header = CMSG_FIRSTHDR(&message); header != NULL; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
            const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (i = 0; i < count && fdCount < kMaxFds; ++i) {
                memcpy(&fds[fdCount++], CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            }
        }
    }
    if (c != NULL) {
        Parse(c, index, data, (size_t)got);
    }
    /* The descriptors go with the first bytes: never after the request that carries them. */
    while (sent < (size_t)got) {
        ssize_t put;
        vector.iov_base = data + sent;
        vector.iov_len = (size_t)got - sent;
        memset(&message, 0, sizeof(message));
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        if (fdCount > 0) {
            message.msg_control = control;
            message.msg_controllen = CMSG_SPACE(fdCount * sizeof(int));
            header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(fdCount * sizeof(int));
            memcpy(CMSG_DATA(header), fds, fdCount * sizeof(int));
        }
        put = sendmsg(to, &message, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        for (i = 0; i < fdCount; ++i) {
            close(fds[i]);
        }
        fdCount = 0;
        sent += (size_t)put;
    }
    for (i = 0; i < fdCount; ++i) {
        close(fds[i]);
    }
    return sent == (size_t)got;
}

static void Accept(int listening, const struct sockaddr_un* compositor) {
    int i;
    const int client = accept4(listening, NULL, NULL, SOCK_CLOEXEC);
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0 || server < 0 ||
        connect(server, (const struct sockaddr*)compositor, sizeof(*compositor)) != 0) {
        if (client >= 0) {
            close(client);
        }
        if (server >= 0) {
            close(server);
        }
        return;
    }
    for (i = 0; i < kConnections; ++i) {
        if (connections[i].client < 0) {
            memset(&connections[i], 0, sizeof(connections[i]));
            connections[i].client = client;
            connections[i].server = server;
            return;
        }
    }
    close(client);
    close(server);
}

static void Close(struct Connection* c) {
    close(c->client);
    close(c->server);
    c->client = c->server = -1;
}

/* One round of relaying: waits at most `ms` (negative: no limit); false once nothing is left. */
static int RelayRound(int listening, const struct sockaddr_un* compositor, int ms) {
    struct pollfd fds[1 + 2 * kConnections];
    int count = 0, open = 0, i;
    if (listening >= 0) {
        fds[count].fd = listening;
        fds[count++].events = POLLIN;
    }
    for (i = 0; i < kConnections; ++i) {
        fds[count].fd = connections[i].client;
        fds[count++].events = POLLIN;
        fds[count].fd = connections[i].server;
        fds[count++].events = POLLIN;
        open += connections[i].client >= 0;
    }
    if (listening < 0 && open == 0) {
        return 0;
    }
    for (i = 0; i < count; ++i) {
        fds[i].revents = 0;
    }
    if (poll(fds, (nfds_t)count, ms) < 0 && errno != EINTR) {
        return 0;
    }
    count = 0;
    if (listening >= 0 && (fds[count++].revents & POLLIN) != 0) {
        Accept(listening, compositor);
    }
    for (i = 0; i < kConnections; ++i, count += 2) {
        struct Connection* c = &connections[i];
        if (c->client < 0) {
            continue;
        }
        if ((fds[count].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
            !Relay(c->client, c->server, c, i)) {
            Close(c);
        } else if ((fds[count + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                   !Relay(c->server, c->client, NULL, i)) {
            Close(c);
        }
    }
    return 1;
}

int main(int argc, char** argv) {
    struct sockaddr_un compositor, own;
    const char* display = getenv("WAYLAND_DISPLAY");
    char name[64];
    int listening, i;
    pid_t child;

    if (argc < 4 || strcmp(argv[1], "start") != 0) {
        return Fail("usage: wl-frame-watch start TITLE PROGRAM [ARG...]");
    }
    title = argv[2];
    if (!SocketPath(display != NULL ? display : "wayland-0", &compositor)) {
        return Fail("no compositor socket (WAYLAND_DISPLAY, XDG_RUNTIME_DIR)");
    }
    snprintf(name, sizeof(name), "wl-frame-watch-%ld", (long)getpid());
    listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!SocketPath(name, &own) || listening < 0) {
        return Fail("cannot make the relay's socket");
    }
    unlink(own.sun_path);
    if (bind(listening, (const struct sockaddr*)&own, sizeof(own)) != 0 ||
        listen(listening, kConnections) != 0) {
        return Fail("cannot listen on the relay's socket");
    }
    for (i = 0; i < kConnections; ++i) {
        connections[i].client = connections[i].server = -1;
    }
    signal(SIGPIPE, SIG_IGN);

    startUs = NowUs();
    child = fork();
    if (child < 0) {
        return Fail("cannot fork");
    }
    if (child == 0) {
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        setenv("WAYLAND_DISPLAY", name, 1);
        unsetenv("DISPLAY");
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    printf("pid %ld\n", (long)child);
    fflush(stdout);
    for (;;) {
        const long long now = NowUs();
        if (completeUs != 0 && now - completeUs >= kQuietMs * 1000LL) {
            break;
        }
        if (now - startUs > kTimeoutMs * 1000LL) {
            unlink(own.sun_path);
            return Fail(mappedUs == 0 ? "no buffer was committed to the titled window in time"
                                      : "the window never kept its picture");
        }
        RelayRound(listening, &compositor, 20);
    }
    printf("mapped %.2f\ncomplete %.2f\nwindow %u\n", (double)(mappedUs - startUs) / 1000.0,
           (double)(completeUs - startUs) / 1000.0, watched);
    fflush(stdout);
    /* The program still talks to the compositor: relay in the background until it is done. */
    if (fork() != 0) {
        return 0;
    }
    {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
    }
    setsid();
    while (RelayRound(listening, &compositor, -1)) {
        if (listening >= 0) {
            /* No program connects after its start: the socket name goes. */
            unlink(own.sun_path);
            close(listening);
            listening = -1;
        }
    }
    return 0;
}
