import { useEffect, useRef, useState } from 'react';
import type { FormEvent } from 'react';
import { useAuth } from '../../core/auth/AuthContext';
import { LOGIN_FAILED_MESSAGE } from '../../core/auth/authApi';
import { hashOf, Route } from '../../core/routes';
import type { LoginProgress } from './loginProgress';
import { LOGIN_TEXTS as T } from './loginTexts';
import { useSignupAllowed } from './useSignupAllowed';

type Mode = 'login' | 'signup';

export interface LoginScreenProps {
  /** Told "start" when a valid form goes out, "fail" when it fails, "enter" with the panel after success. */
  onProgress(progress: LoginProgress): void;
  /** True while the stage plays the exit: the screen takes no input and wipes itself away. */
  leaving: boolean;
}

const HEADING_ID = 'gate-title';

/** The modal "gate" over the idle stage: signs the user in, or creates an account when the server allows it. */
export function LoginScreen({ onProgress, leaving }: LoginScreenProps) {
  const { login, signup } = useAuth();
  const signupAllowed = useSignupAllowed();
  const [mode, setMode] = useState<Mode>('login');
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [passwordShown, setPasswordShown] = useState(false);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const busyRef = useRef(false);
  const panel = useRef<HTMLFormElement>(null);
  const firstField = useRef<HTMLInputElement>(null);
  const shown: Mode = mode === 'signup' && signupAllowed ? 'signup' : 'login';

  useEffect(() => {
    const frame = window.requestAnimationFrame(() => firstField.current?.focus());
    return () => window.cancelAnimationFrame(frame);
  }, [shown]);

  const switchTo = (next: Mode) => {
    setMode(next);
    setError('');
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busyRef.current || leaving) return;
    setError('');
    if (email.trim() === '' || password === '') {
      setError(T.missingCredentials);
      return;
    }
    if (shown === 'signup' && name.trim() === '') {
      setError(T.missingName);
      return;
    }
    busyRef.current = true;
    setBusy(true);
    onProgress({ phase: 'start' });
    try {
      if (shown === 'signup') await signup(name.trim(), email.trim(), password);
      else await login(email.trim(), password);
      setPassword('');
      onProgress({ phase: 'enter', panel: panel.current?.getBoundingClientRect() ?? new DOMRect() });
    } catch (failure) {
      onProgress({ phase: 'fail' });
      setError(failure instanceof Error && failure.message ? failure.message : LOGIN_FAILED_MESSAGE);
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  };

  return (
    <div
      className={leaving ? 'gate is-leaving' : 'gate'}
      role="dialog"
      aria-modal="true"
      aria-labelledby={HEADING_ID}
      aria-busy={leaving}
    >
      <form ref={panel} className="gate-panel" onSubmit={submit} noValidate>
        <span className="gate-corner is-tl" aria-hidden="true" />
        <span className="gate-corner is-tr" aria-hidden="true" />
        <span className="gate-corner is-bl" aria-hidden="true" />
        <span className="gate-corner is-br" aria-hidden="true" />
        <p className="qv-brand">tevra</p>
        <p className="kicker gate-eyebrow">
          <span className="gate-tessera" aria-hidden="true" />
          {T.eyebrow[shown]}
        </p>
        <h1 id={HEADING_ID}>{T.heading[shown]}</h1>
        <p className="gate-lede">{T.lede}</p>
        {signupAllowed && (
          <div className="gate-tabs" role="tablist" aria-label={T.tabs}>
            <button type="button" role="tab" aria-selected={shown === 'login'} onClick={() => switchTo('login')}>
              {T.tabLogin}
            </button>
            <button type="button" role="tab" aria-selected={shown === 'signup'} onClick={() => switchTo('signup')}>
              {T.tabSignup}
            </button>
          </div>
        )}
        {shown === 'signup' && (
          <label className="gate-field">
            <span>{T.name}</span>
            <input
              ref={firstField}
              className="n-input"
              value={name}
              onChange={(e) => setName(e.target.value)}
              placeholder={T.namePlaceholder}
              autoComplete="name"
            />
          </label>
        )}
        <label className="gate-field">
          <span>{T.email}</span>
          <input
            ref={shown === 'signup' ? undefined : firstField}
            className="n-input"
            type="email"
            value={email}
            onChange={(e) => setEmail(e.target.value)}
            placeholder={T.emailPlaceholder}
            autoComplete="email"
            autoCapitalize="none"
            spellCheck={false}
          />
        </label>
        <div className="gate-field">
          <label htmlFor="gate-password">{T.password}</label>
          <div className="gate-password">
            <input
              id="gate-password"
              className="n-input"
              type={passwordShown ? 'text' : 'password'}
              value={password}
              onChange={(e) => setPassword(e.target.value)}
              autoComplete={shown === 'signup' ? 'new-password' : 'current-password'}
            />
            <button
              type="button"
              className="gate-reveal"
              aria-label={passwordShown ? T.hidePassword : T.showPassword}
              aria-pressed={passwordShown}
              onClick={() => setPasswordShown((on) => !on)}
            >
              {passwordShown ? '◉' : '◎'}
            </button>
          </div>
        </div>
        {error && (
          <p className="gate-error" role="alert">
            {error}
          </p>
        )}
        <button type="submit" className="t-btn is-primary gate-submit" disabled={busy || leaving}>
          {busy ? T.busy : T.submit[shown]}
        </button>
        <p className="gate-foot">
          {T.foot}
          {' · '}
          <a href={hashOf(Route.nativeCheck)}>{T.checkLink}</a>
        </p>
      </form>
    </div>
  );
}
