#include "engine/host/host.h"

namespace eng {
namespace {
RecordingHost gDefault;
Host* gHost = &gDefault;
}  // namespace

Host& host() { return *gHost; }
void setHost(Host* h) { gHost = h ? h : &gDefault; }

}  // namespace eng
