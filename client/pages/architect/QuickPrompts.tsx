import { QUICK_PROMPTS } from './architectTexts';

/** The ready-made questions, as buttons that send them. */
export function QuickPrompts({ className, disabled, onSend }: { className: string; disabled: boolean; onSend: (text: string) => void }) {
  return (
    <div className={className}>
      {QUICK_PROMPTS.map((prompt) => (
        <button key={prompt} type="button" className="n-btn n-btn-outline" disabled={disabled} onClick={() => onSend(prompt)}>
          {prompt}
        </button>
      ))}
    </div>
  );
}
