#pragma once
// Small components of the sample scene: they exercise tweens, delayed calls, routines,
// templates and UI clicks so a headless run of the sample shows the engine working.
namespace ls {
void registerSampleComponents();
} // namespace ls
