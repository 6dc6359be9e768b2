/*
 * Keeps one current host behind a pointer that is never null, plus the request tally.
 */
#include "engine/host/host.h"

namespace eng {
namespace {
RecordingHost gDefault;
Host* gHost = &gDefault;
HostRequests gRequests;
}  // namespace

HostRequests& hostRequests() { return gRequests; }
Host& host() { return *gHost; }
void setHost(Host* h) { gHost = h ? h : &gDefault; }

}  // namespace eng
