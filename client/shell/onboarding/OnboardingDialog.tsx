import { useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import { DictationField } from '../../core/voice/DictationField';
import { OnboardingTexts, SUGGESTED_TOPICS } from './onboardingTexts';
import './onboarding.css';

interface OnboardingDialogProps {
  /** Closes the step for good; true when the first track was created. */
  onClose(started: boolean): void;
}

/** "Despertar": asks what the new user wants to learn and creates their first study track from it. */
export function OnboardingDialog({ onClose }: OnboardingDialogProps) {
  const [topic, setTopic] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const field = useRef<HTMLDivElement | null>(null);
  const busyNow = useRef(false);

  useEffect(() => {
    field.current?.querySelector('textarea')?.focus();
  }, []);

  const create = async () => {
    const text = topic.trim();
    if (text === '' || busyNow.current) return;
    busyNow.current = true;
    setBusy(true);
    setError('');
    try {
      await api.createStudyTrack({ title: text, topic: text });
      onClose(true);
    } catch (failure) {
      setError(errorText(failure) || OnboardingTexts.failed);
      busyNow.current = false;
      setBusy(false);
    }
  };

  return (
    <div className="onboarding-backdrop">
      <div className="onboarding-dialog" role="dialog" aria-modal="true" aria-labelledby="onboarding-heading">
        <p className="onboarding-kicker">{OnboardingTexts.kicker}</p>
        <h2 id="onboarding-heading">{OnboardingTexts.heading}</h2>
        <p>{OnboardingTexts.lead}</p>
        <div ref={field}>
          <DictationField
            rows={3}
            value={topic}
            disabled={busy}
            placeholder={OnboardingTexts.placeholder}
            aria-label={OnboardingTexts.placeholder}
            onChange={(change) => setTopic(change.target.value)}
          />
        </div>
        <div className="onboarding-topics" role="group" aria-label={OnboardingTexts.suggestionsLabel}>
          {SUGGESTED_TOPICS.map((suggested) => (
            <button
              key={suggested}
              type="button"
              className={topic === suggested ? 'onboarding-chip is-active' : 'onboarding-chip'}
              aria-pressed={topic === suggested}
              disabled={busy}
              onClick={() => setTopic(suggested)}
            >
              {suggested}
            </button>
          ))}
        </div>
        {error !== '' && (
          <p className="onboarding-error" role="alert">
            {error}
          </p>
        )}
        <div className="onboarding-actions">
          <button type="button" className="n-btn" disabled={busy} onClick={() => onClose(false)}>
            {OnboardingTexts.skip}
          </button>
          <button type="button" className="n-btn is-primary" disabled={busy || topic.trim() === ''} onClick={() => void create()}>
            {busy && <span className="onboarding-spinner" aria-hidden="true" />}
            {OnboardingTexts.create}
          </button>
        </div>
      </div>
    </div>
  );
}
