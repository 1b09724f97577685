/* A pointer for a compositor that has none (headless sway): a virtual pointer of the wlroots
 * virtual-pointer protocol that clicks at a point of the output and goes again:
 *   virtual_pointer X Y WIDTH HEIGHT BUTTON
 * X and Y in the output's logical units, of WIDTH × HEIGHT; BUTTON 1 (left) or 3 (right). (One
 * pointer kept for a whole session left popup menus and modal windows without clicks.)
 * The protocol's two interfaces are declared here, as wayland-scanner would write them from its
 * description, which Debian 12 does not package. */
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#define BTN_LEFT 0x110
#define BTN_RIGHT 0x111

static const struct wl_interface virtual_pointer_interface;
static const struct wl_interface *no_types[] = {NULL, NULL, NULL, NULL, NULL};
static const struct wl_interface *create_types[] = {&wl_seat_interface, &virtual_pointer_interface};

static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},      {"motion_absolute", "uuuuu", no_types}, {"button", "uuu", no_types},
    {"axis", "uuf", no_types},        {"frame", "", no_types},                {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types},    {"axis_discrete", "uufi", no_types},    {"destroy", "", no_types},
};
static const struct wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, NULL};
static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", no_types},
};
static const struct wl_interface manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, NULL};

enum { MOTION_ABSOLUTE = 1, BUTTON = 2, FRAME = 4, DESTROY = 8 };

static struct wl_seat *seat;
static struct wl_proxy *manager;

static void on_global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, manager_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &manager_interface, 1);
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* Moves to the point, then presses and releases the button there. */
static void click(struct wl_display *display, struct wl_proxy *pointer, uint32_t x, uint32_t y, uint32_t width,
                  uint32_t height, uint32_t button) {
    wl_proxy_marshal(pointer, MOTION_ABSOLUTE, now_ms(), x, y, width, height);
    wl_proxy_marshal(pointer, FRAME);
    wl_display_roundtrip(display);
    usleep(100000); /* the window under the point learns that the pointer is there */
    const uint32_t states[] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        wl_proxy_marshal(pointer, BUTTON, now_ms(), button, states[i]);
        wl_proxy_marshal(pointer, FRAME);
        wl_display_roundtrip(display);
        usleep(50000);
    }
}

int main(int argc, char **argv) {
    unsigned x, y, width, height, button;
    if (argc != 6 || sscanf(argv[1], "%u", &x) != 1 || sscanf(argv[2], "%u", &y) != 1 ||
        sscanf(argv[3], "%u", &width) != 1 || sscanf(argv[4], "%u", &height) != 1 ||
        sscanf(argv[5], "%u", &button) != 1 || !width || !height) {
        fprintf(stderr, "usage: virtual_pointer X Y WIDTH HEIGHT BUTTON\n");
        return 2;
    }
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    struct wl_proxy *pointer = wl_proxy_marshal_constructor(manager, 0, &virtual_pointer_interface, seat, NULL);
    click(display, pointer, x, y, width, height, button == 3 ? BTN_RIGHT : BTN_LEFT);
    wl_proxy_marshal(pointer, DESTROY);
    wl_proxy_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
