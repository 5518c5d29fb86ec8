import { ArchitectTexts } from './architectTexts';
import { rateText } from './speechRate';
import type { Speech } from './useSpeech';

/** The switches' mark; on or off shows in their pressed state, since emoji fonts are not everywhere. */
const VOICE_MARK = 'voz';

/** The header's voice switch and, while the voice is on, its rate. */
export function SpeechHeaderControls({ speech }: { speech: Speech }) {
  return (
    <span className="assistant-voice">
      <button
        type="button"
        className={`n-btn n-btn-ghost${speech.on ? ' is-on' : ''}`}
        title={speech.on ? ArchitectTexts.voiceOnHead : ArchitectTexts.voiceOff}
        aria-label={speech.on ? ArchitectTexts.voiceOnHead : ArchitectTexts.voiceOff}
        aria-pressed={speech.on}
        onClick={speech.toggle}
      >
        {VOICE_MARK}
      </button>
      {speech.on && (
        <>
          <button type="button" className="n-btn n-btn-ghost" title={ArchitectTexts.slower} aria-label={ArchitectTexts.slower} onClick={speech.slower}>
            −
          </button>
          <span className="assistant-rate" title={ArchitectTexts.rateTitle}>
            {rateText(speech.rate)}
          </span>
          <button type="button" className="n-btn n-btn-ghost" title={ArchitectTexts.faster} aria-label={ArchitectTexts.faster} onClick={speech.faster}>
            +
          </button>
        </>
      )}
    </span>
  );
}

/** The composer's voice switch. */
export function SpeechToggle({ speech }: { speech: Speech }) {
  const title = speech.on ? ArchitectTexts.voiceOn : ArchitectTexts.voiceOff;
  return (
    <button type="button" className="n-btn n-btn-ghost" title={title} aria-label={title} aria-pressed={speech.on} onClick={speech.toggle}>
      {VOICE_MARK}
    </button>
  );
}

/** "ouvir" under a finished answer, "parar" while it plays. */
export function ListenButton({ playing, onClick }: { playing: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      className="n-btn n-btn-ghost chat-listen"
      title={playing ? ArchitectTexts.stop : ArchitectTexts.listenTitle}
      onClick={onClick}
    >
      {playing ? ArchitectTexts.stopSpeech : ArchitectTexts.listen}
    </button>
  );
}
