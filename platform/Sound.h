#pragma once
// Plays the program's WAVE sounds asynchronously; one channel, so a new sound cuts the one playing.
// Without an audio output device it does nothing.

#include <QString>
#include <functional>

// `name` is the resource name ("CORRECTKEY", "WRONGKEY", "THUNDER"); an unknown name plays nothing.
// The player is made ready on a thread of its own (PrepareSound), and the key that asks for a sound never
// waits for it. A sound asked for before it is ready plays as soon as it is; of several asked for meanwhile
// only the last, as the player would have cut the others (and a stop asked for last plays none).
void PlaySoundResource(const QString& name);
void StopSound();

// Starts loading the player and its sounds in the background, once; windows that sound call it when they
// open, so it is ready by the first key. Returns at once.
void PrepareSound();
// Whether the player has been loaded (or found missing: then every sound is silent).
bool SoundReady();

// At quit, once everything is saved, before the application object goes: ends the sound thread. When it has
// not ended within half a second, stuck in the audio server (a call that never returns, as with a stopped sound
// daemon), or when the player found an audio device, the process ends with `status` as soon as main returns,
// before the exit handlers: they would tear the audio library down under that thread (a crash) or wait for
// it, and with a device its teardown races the library's own thread.
void EndSoundBeforeExit(int status);

// Tests see the sounds instead of hearing them: while set, the hook gets each name that would play
// (an unknown name too) and nothing is played.
using TSoundHook = std::function<void(const QString& name)>;
void SetSoundHook(TSoundHook hook);

// What the player made of the sounds asked of it, for tests: how many reached it, and the source of the one
// the last of them started (empty when it started none: an unknown name, no audio device).
struct TSoundReport
{
    int Asked = 0;
    QString Started;
};
TSoundReport SoundReport();

// Tests load a player module of their own (one that loads slowly, or never returns) in place of the
// program's; before the first sound.
void SetSoundModule(const QString& path);
