import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SERVER_UNREACHABLE_MESSAGE, markUnreachable } from '../../core/api/apiError';
import { CredentialsError } from '../../core/auth/authApi';
import { AuthContext } from '../../core/auth/AuthContext';
import type { Auth } from '../../core/auth/AuthContext';
import type { LoginProgress } from './loginProgress';
import { LoginScreen } from './LoginScreen';

let auth: Auth;
let progress: LoginProgress[];

function renderScreen(leaving = false) {
  return render(
    <AuthContext.Provider value={auth}>
      <LoginScreen onProgress={(p) => progress.push(p)} leaving={leaving} />
    </AuthContext.Provider>,
  );
}

function fill(label: string, value: string) {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

const submitButton = () => screen.getByRole('button', { name: /^(Entrar|Criar conta e entrar|Abrindo…)$/ });
const submit = () => act(async () => fireEvent.click(submitButton()));
const phases = () => progress.map((p) => p.phase);

function serverConfig(answer: () => Promise<Response>) {
  vi.stubGlobal('fetch', vi.fn().mockImplementation(answer));
}

const configAnswer = (body: unknown, status = 200) => () =>
  Promise.resolve(new Response(JSON.stringify(body), { status }));

beforeEach(() => {
  progress = [];
  auth = {
    token: null,
    user: null,
    isAuthenticated: false,
    isNewSignup: false,
    login: vi.fn().mockResolvedValue({}),
    signup: vi.fn().mockResolvedValue({}),
    logout: vi.fn(),
    ackNewSignup: vi.fn(),
  };
  serverConfig(configAnswer({ signup_enabled: false }));
});

afterEach(cleanup);

describe('the login screen', () => {
  it.each([
    { server: 'says sign-up is enabled', answer: configAnswer({ signup_enabled: true }), offered: true },
    { server: 'says it as text', answer: configAnswer({ signup_enabled: 'true' }), offered: false },
    { server: 'says it is disabled', answer: configAnswer({ signup_enabled: false }), offered: false },
    { server: 'answers 500 with sign-up on', answer: configAnswer({ signup_enabled: true }, 500), offered: false },
    { server: 'cannot be reached', answer: () => Promise.reject(new TypeError('Failed to fetch')), offered: false },
  ])('when the server $server, offers sign-up: $offered', async ({ answer, offered }) => {
    serverConfig(answer);
    renderScreen();
    await act(async () => undefined);
    expect(screen.queryByRole('tab', { name: 'Criar conta' }) !== null).toBe(offered);
    expect(screen.getByRole('heading').textContent).toBe('Entre no tesseract');
  });

  it('is a modal dialog named by its heading, with the connection check in its foot', () => {
    renderScreen();
    const gate = screen.getByRole('dialog', { name: 'Entre no tesseract' });
    expect(gate.className).toBe('gate');
    expect(gate.getAttribute('aria-modal')).toBe('true');
    expect(screen.getByRole('link', { name: 'Verificar conexão do app' }).getAttribute('href')).toBe('#/native-check');
    expect(gate.querySelector('.gate-foot')?.textContent).toBe(
      'Lá dentro: ← Estudo · Trabalho → · ↑ Objetivos · ↓ Acervo · Verificar conexão do app',
    );
  });

  it('asks for e-mail and password before sending anything, an e-mail of spaces counting as none', async () => {
    renderScreen();
    fill('Email', '   ');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe('Informe email e senha.');
    expect(auth.login).not.toHaveBeenCalled();
    expect(progress).toEqual([]);
  });

  it('signs in with the trimmed e-mail and the password as typed, then reports the panel and clears the password', async () => {
    renderScreen();
    fill('Email', ' ana@example.com ');
    fill('Senha', ' segredo ');
    await submit();
    expect(auth.login).toHaveBeenCalledWith('ana@example.com', ' segredo ');
    expect(phases()).toEqual(['start', 'enter']);
    expect(progress[1]).toMatchObject({ phase: 'enter', panel: expect.objectContaining({ top: 0, width: 0 }) });
    expect((screen.getByLabelText('Senha') as HTMLInputElement).value).toBe('');
  });

  it.each([
    ['the server\'s message', new Error('Email ou senha incorretos'), 'Email ou senha incorretos'],
    ['the fallback for a failure without one', new Error(''), 'Falha na autenticação'],
    ['a server that could not be reached in Portuguese', markUnreachable(new TypeError('Failed to fetch')), SERVER_UNREACHABLE_MESSAGE],
  ])('shows %s on failure, reports it, and keeps the form filled', async (_case, failure, shown) => {
    vi.mocked(auth.login).mockRejectedValue(failure);
    renderScreen();
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe(shown);
    expect(phases()).toEqual(['start', 'fail']);
    expect((screen.getByLabelText('Senha') as HTMLInputElement).value).toBe('segredo');
    expect(submitButton().textContent).toBe('Entrar');
  });

  it('ignores a second submit while the first one runs', async () => {
    let finish!: () => void;
    vi.mocked(auth.login).mockReturnValue(new Promise((resolve) => (finish = () => resolve({} as never))));
    renderScreen();
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    await submit();
    expect(submitButton().textContent).toBe('Abrindo…');
    expect(submitButton()).toHaveProperty('disabled', true);
    fireEvent.submit(submitButton().closest('form')!);
    expect(auth.login).toHaveBeenCalledTimes(1);
    await act(async () => finish());
    expect(phases()).toEqual(['start', 'enter']);
  });

  it('takes no submit while leaving', async () => {
    renderScreen(true);
    const gate = screen.getByRole('dialog');
    expect(gate.className).toBe('gate is-leaving');
    expect(gate.getAttribute('aria-busy')).toBe('true');
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    fireEvent.submit(submitButton().closest('form')!);
    await act(async () => undefined);
    expect(auth.login).not.toHaveBeenCalled();
  });

  it('creates an account with the trimmed name, asking for the name first', async () => {
    serverConfig(configAnswer({ signup_enabled: true }));
    renderScreen();
    const signupTab = await screen.findByRole('tab', { name: 'Criar conta' });
    await act(async () => fireEvent.click(signupTab));
    expect(screen.getByRole('heading').textContent).toBe('Crie sua entrada');
    expect(screen.getByText('Primeiro acesso')).toBeTruthy();
    expect(screen.getByLabelText('Senha').getAttribute('autocomplete')).toBe('new-password');
    fill('Email', 'ana@example.com');
    fill('Senha', 'segredo');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe('Informe seu nome.');
    await act(async () => fireEvent.click(screen.getByRole('tab', { name: 'Entrar' })));
    expect(screen.queryByRole('alert')).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('tab', { name: 'Criar conta' })));
    fill('Nome', '  Ana ');
    await submit();
    expect(auth.signup).toHaveBeenCalledWith('Ana', 'ana@example.com', 'segredo');
  });

  it('moves focus to the first field of the mode on the next frame', async () => {
    serverConfig(configAnswer({ signup_enabled: true }));
    renderScreen();
    await act(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    expect(document.activeElement).toBe(screen.getByLabelText('Email'));
    const signupTab = await screen.findByRole('tab', { name: 'Criar conta' });
    await act(async () => fireEvent.click(signupTab));
    await act(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    expect(document.activeElement).toBe(screen.getByLabelText('Nome'));
  });

  /** The screen focuses its first field on the next frame; a user types after that. */
  const nextFrame = () => act(() => new Promise((resolve) => requestAnimationFrame(resolve)));

  const inError = () =>
    ['Nome', 'Email', 'Senha']
      .filter((label) => screen.queryByLabelText(label)?.getAttribute('aria-invalid') === 'true')
      .map((label) => [label, screen.getByLabelText(label).getAttribute('aria-describedby')]);

  it.each([
    ['a refused sign-in names no field', 'login', new Error('E-mail ou senha incorretos.'), [['Email', 'gate-error'], ['Senha', 'gate-error']], 'Email'],
    [
      'a refused sign-up names the password',
      'signup',
      new CredentialsError('A senha deve ter ao menos 8 caracteres.', ['password']),
      [['Senha', 'gate-error']],
      'Senha',
    ],
    [
      'a refused sign-up names two fields',
      'signup',
      new CredentialsError('E-mail inválido.\nA senha é curta.', ['password', 'email']),
      [['Email', 'gate-error'], ['Senha', 'gate-error']],
      'Email',
    ],
  ] as const)('when %s, marks the fields in error and sends the focus to the first', async (_case, mode, failure, marked, focused) => {
    serverConfig(configAnswer({ signup_enabled: true }));
    vi.mocked(mode === 'login' ? auth.login : auth.signup).mockRejectedValue(failure);
    renderScreen();
    if (mode === 'signup') {
      const signupTab = await screen.findByRole('tab', { name: 'Criar conta' });
      await act(async () => fireEvent.click(signupTab));
      fill('Nome', 'Ana');
    }
    await nextFrame();
    fill('Email', 'ana@example.com');
    fill('Senha', 'curta');
    await submit();
    expect(inError()).toEqual(marked);
    expect(document.activeElement).toBe(screen.getByLabelText(focused));
    expect(document.getElementById('gate-error')?.textContent).toBe(failure.message);
  });

  it('marks the empty field when e-mail or password is missing, and clears the marks on the next try', async () => {
    renderScreen();
    await nextFrame();
    fill('Email', 'ana@example.com');
    await submit();
    expect(inError()).toEqual([['Senha', 'gate-error']]);
    expect(document.activeElement).toBe(screen.getByLabelText('Senha'));
    fill('Senha', 'segredo');
    await submit();
    expect(inError()).toEqual([]);
  });

  it('moves between the tabs with the arrow keys, one tab stop for the pair', async () => {
    serverConfig(configAnswer({ signup_enabled: true }));
    renderScreen();
    const login = await screen.findByRole('tab', { name: 'Entrar' });
    const signup = screen.getByRole('tab', { name: 'Criar conta' });
    expect([login.tabIndex, signup.tabIndex]).toEqual([0, -1]);
    await act(async () => fireEvent.keyDown(login, { key: 'ArrowRight' }));
    expect(signup.getAttribute('aria-selected')).toBe('true');
    expect(document.activeElement).toBe(signup);
    expect([login.tabIndex, signup.tabIndex]).toEqual([-1, 0]);
    await act(async () => fireEvent.keyDown(signup, { key: 'ArrowRight' }));
    expect(login.getAttribute('aria-selected')).toBe('true');
    await act(async () => fireEvent.keyDown(login, { key: 'ArrowLeft' }));
    expect(signup.getAttribute('aria-selected')).toBe('true');
  });

  it('shows and hides the password', () => {
    renderScreen();
    const field = screen.getByLabelText('Senha') as HTMLInputElement;
    fireEvent.click(screen.getByRole('button', { name: 'Mostrar senha' }));
    expect(field.type).toBe('text');
    fireEvent.click(screen.getByRole('button', { name: 'Esconder senha' }));
    expect(field.type).toBe('password');
  });
});
